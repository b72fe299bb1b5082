#pragma once

// A Render client over the shared integration test world, with the registry's
// Render address at the loopback fake.

#include "integrations/render/RenderRegistryHook.h"
#include "integrations/render/RenderService.h"
#include "support/FakeRender.h"
#include "support/IntegrationWorld.h"

namespace pellory::test {

using RenderConnectionSpec = IntegrationConnectionSpec;
using RenderRecordingPresenter = RecordingErrorPresenter;

class RenderWorld : public IntegrationWorld<FakeRender> {
public:
    explicit RenderWorld(QList<RenderConnectionSpec> connections = {{QStringLiteral("c-1"), true, QStringLiteral("rnd_key")}})
        : IntegrationWorld(data::IntegrationType::render, connections)
    {
        // The registry reaches the client through its hook, the client the registry.
        auto hook = std::make_shared<render::RenderRegistryHook>();
        data::IntegrationsService::Options options;
        options.endpoints.render = fake.server.baseUrl().toString();
        options.hooks.render = hook;
        makeRegistry(std::move(options));
        client = std::make_unique<render::RenderService>(render::RenderService::Options{registry.get(), &errors, {}});
        hook->setClient(client.get());
    }

    std::unique_ptr<render::RenderService> client;
};

} // namespace pellory::test
