#pragma once

// How the brain screens' view models hold the brain service: the shared one
// unless whoever made the model sets another before the event loop runs, and
// the service's change signals relayed as the model's `changed`.

#include "projects/ProjectBrainService.h"

#include <QMetaObject>
#include <QPointer>

#include <cstddef>

namespace pellory::projects {

using BrainSignal = void (ProjectBrainService::*)();

// Queues the shared service for `model`, kept only when none is set by then.
template <class Model>
void adoptSharedBrainServiceLater(Model* model)
{
    QMetaObject::invokeMethod(model, [model] {
        if (!model->service())
            model->setService(&ProjectBrainService::shared());
    }, Qt::QueuedConnection);
}

// Points `current` at `service` and moves the relays over; false when it
// already was that service.
template <class Model, std::size_t N>
bool relinkBrainService(QPointer<ProjectBrainService>& current, QMetaObject::Connection (&connections)[N],
                        ProjectBrainService* service, Model* model, const BrainSignal (&relayed)[N])
{
    if (service == current)
        return false;
    for (QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    current = service;
    if (service) {
        for (std::size_t i = 0; i < N; ++i)
            connections[i] = QObject::connect(service, relayed[i], model, &Model::changed);
    }
    return true;
}

} // namespace pellory::projects
