#pragma once

// A Netlify client over the shared integration test world, with the registry's
// Netlify address at the loopback fake.

#include "integrations/netlify/NetlifyService.h"
#include "support/FakeNetlify.h"
#include "support/IntegrationWorld.h"

namespace pellory::test {

using NetlifyConnectionSpec = IntegrationConnectionSpec;
using NetlifyRecordingPresenter = RecordingErrorPresenter;

class NetlifyWorld : public IntegrationWorld<FakeNetlify> {
public:
    explicit NetlifyWorld(QList<NetlifyConnectionSpec> connections = {{QStringLiteral("n-1"), true, QStringLiteral("nfp_token")}})
        : IntegrationWorld(data::IntegrationType::netlify, connections)
    {
        data::IntegrationsService::Options options;
        options.endpoints.netlify = fake.server.baseUrl().toString();
        makeRegistry(std::move(options));
        client = std::make_unique<netlify::NetlifyService>(netlify::NetlifyService::Options{registry.get(), &errors, {}});
    }

    std::unique_ptr<netlify::NetlifyService> client;
};

} // namespace pellory::test
