/*
 * Empties the shared models in one call, header items and column counts included, while the model
 * objects stay.
 */
#include "gui/main/views/QApplicationGUIModels.h"

QApplicationGUIModels::QApplicationGUIModels() = default;

QApplicationGUIModels::~QApplicationGUIModels() = default;

void QApplicationGUIModels::clear()
{
    m_services.clear();
    m_exports.clear();
    m_media.clear();
    m_categories.clear();
    m_searchResults.clear();
}
