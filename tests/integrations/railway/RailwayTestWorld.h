#pragma once

// A Railway client over the shared integration test world, with the registry's
// Railway address at the loopback fake.

#include "integrations/railway/RailwayService.h"
#include "support/FakeRailway.h"
#include "support/IntegrationWorld.h"

namespace pellory::test {

using RailwayConnectionSpec = IntegrationConnectionSpec;
using RailwayRecordingPresenter = RecordingErrorPresenter;

class RailwayWorld : public IntegrationWorld<FakeRailway> {
public:
    explicit RailwayWorld(QList<RailwayConnectionSpec> connections = {{QStringLiteral("r-1"), true, QStringLiteral("rw_token")}})
        : IntegrationWorld(data::IntegrationType::railway, connections)
    {
        data::IntegrationsService::Options options;
        options.endpoints.railway = fake.server.baseUrl().toString();
        makeRegistry(std::move(options));
        client = std::make_unique<railway::RailwayService>(railway::RailwayService::Options{registry.get(), &errors, {}});
    }

    std::unique_ptr<railway::RailwayService> client;
};

} // namespace pellory::test
