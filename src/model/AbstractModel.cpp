#include "model/AbstractModel.h"

AbstractModel::AbstractModel() : QObject(nullptr) {}

AbstractModel::~AbstractModel() = default;
