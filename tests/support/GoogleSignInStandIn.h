#pragma once

// The Google sign-in over an in-memory secret store, for views that only ask
// whether Google is signed in. Signed out at first. Header only: include it
// where pellory_integrations_google is linked.

#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/google/GoogleAuthService.h"

#include <memory>
#include <optional>

namespace pellory::test {

struct GoogleSignInStandIn {
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain{{.store = store, .serviceName = QStringLiteral("app.test.Pellory"), .log = [](const QString&) {}}};
    google::GoogleAuthService service{{.keychain = &keychain}};

    void setAuthenticated(bool signedIn)
    {
        if (signedIn)
            service.saveTokens(QStringLiteral("ya29.stand-in"), std::nullopt, 3600);
        else
            service.signOut();
    }
};

} // namespace pellory::test
