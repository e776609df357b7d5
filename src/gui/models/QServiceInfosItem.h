#pragma once
// Row item of the services model: shares one configured service.

#include "model/ServiceInfos.h"

#include <QSharedPointer>
#include <QStandardItem>

class QServiceInfosItem : public QStandardItem
{
public:
    explicit QServiceInfosItem(const QSharedPointer<ServiceInfos> &service);
    // Shares the record only; the other item's own data is not copied.
    QServiceInfosItem(const QServiceInfosItem &other);
    ~QServiceInfosItem() override;

    const QSharedPointer<ServiceInfos> &getServiceInfos() const { return m_service; }

private:
    QSharedPointer<ServiceInfos> m_service;
};
