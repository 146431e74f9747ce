// Logging in and out, and mapping the account to identity providers.

#include "engine/core/log.hpp"
#include "foundation/util/text_util.hpp"
#include "sdk/alderon/alderon_sdk_plugin.hpp"
#include "sdk/sdk_constants.hpp"
#include "sdk/sdk_manager.hpp"

namespace quillmoor {
namespace {

using AuthToken = PublisherSDK::AuthToken;

// Decides whether a failed login is worth repeating. Codes other than these two send the
// last-provider login over to the by-name route, or end a login that already names its provider.
bool IsNetworkError(const PublisherError& error) {
  return error.code == PublisherError::kSocketTimeout || error.code == PublisherError::kSocketError;
}

}  // namespace

// An empty type asks for the provider of the last login; any other is lower-cased first, so
// "Google" and "google" reach the publisher alike. Both routes start with the full number of
// restarts.
void AlderonSDKPlugin::Login(const std::string& type) {
  type.empty() ? LoginWithLastProvider(kMaxLoginRestarts) : LoginWithProvider(ToLower(type), kMaxLoginRestarts);
}

// Repeats itself after network errors, counting restartsLeft down through its own callback. With 2
// left, a network that stays down gives attempts at 2, 1 and 0, and the third failure is the one
// reported. Each way out ends in OnLoggedIn or OnLoginFailed, or hands over to
// LoginWithLastProviderByName.
void AlderonSDKPlugin::LoginWithLastProvider(int restartsLeft) {
  Publisher().LoginWithLastProvider(Bound([this, restartsLeft](const AuthToken& token, const Outcome& error) {
    if (!error) return OnLoggedIn(Publisher().GetLastLoggedInProvider(), token);
    // The ban has to be tested before the general case below, which would otherwise answer it with
    // another login by name.
    if (error->code == PublisherError::kBanned) return OnLoginFailed(error->message);
    // The publisher answered but could not resume the login, so a full login by name follows. The
    // count is passed on unreduced, as this is a change of route and not a restart.
    if (!IsNetworkError(*error)) return LoginWithLastProviderByName(restartsLeft);
    restartsLeft > 0 ? LoginWithLastProvider(restartsLeft - 1) : OnLoginFailed(error->message);
  }));
}

void AlderonSDKPlugin::LoginWithLastProviderByName(int restartsLeft) {
  const std::string provider = Publisher().GetLastLoggedInProvider();
  // LoginWithProvider must not get an empty name, so having no earlier provider counts as a failed
  // login and is reported like one.
  if (!provider.empty()) return LoginWithProvider(provider, restartsLeft);

  constexpr std::string_view kNoProvider = "Last IdP not exist";
  Log::Info(kNoProvider);
  OnLoginFailed(kNoProvider);
}

void AlderonSDKPlugin::LoginWithProvider(const std::string& provider, int restartsLeft) {
  const auto onAnswered = Bound([this, provider, restartsLeft](const AuthToken& token, const Outcome& error) {
    if (!error) return OnLoggedIn(provider, token);
    // At 0 even a network error is final, which keeps the count from going below zero and bounds
    // the chain of callbacks.
    if (!IsNetworkError(*error) || restartsLeft == 0) return OnLoginFailed(error->message);
    LoginWithLastProviderByName(restartsLeft - 1);
  });
  Publisher().Login(provider, onAnswered);
}

void AlderonSDKPlugin::OnLoggedIn(const std::string& provider, const AuthToken& token) {
  // The token handed to the callback travels under "rawData" with the provider's name, while
  // "token" and "uid" beside it are read from the publisher, so the login must have finished
  // before this runs.
  const JsonObjectPtr rawData = NewJsonObject({{"IdP", provider},
                                               {"accessToken", token.accessToken},
                                               {"accessTokenSecret", token.accessTokenSecret},
                                               {"userId", token.userId}});
  const JsonObjectPtr data =
      NewJsonObject({{"token", Publisher().GetAccessToken()}, {"uid", Publisher().GetUserID()}, {"rawData", rawData}});
  // Listeners hear of the login before the server handlers are added and push is registered;
  // neither of those steps can hold the event back or change its status.
  OnSDKEvent(SDKConstants::CALLBACKTYPE_Login, SDKConstants::STATUSCODE_SUCCESS, SDKManager::GenSDKData(data));

  ListenToServer();
  RegisterPushOnce();
}

void AlderonSDKPlugin::OnLoginFailed(std::string_view message) {
  SendMessageEvent(SDKConstants::CALLBACKTYPE_Login, SDKConstants::STATUSCODE_FAILED, message);
}

void AlderonSDKPlugin::Logout() { Publisher().Logout(Reporting(SDKConstants::CALLBACKTYPE_Logout)); }

void AlderonSDKPlugin::Withdraw() { Publisher().Withdraw(Reporting(WITHDRAW)); }

void AlderonSDKPlugin::AddMapping(const std::string& providerName) {
  Publisher().AddMapping(ToLower(providerName), Reporting(ADD_MAPPING));
}

// Works in two steps: an ordinary mapping first, and the forced one only when the provider account
// already belongs to another user. Each branch sends one ADD_MAPPING_FORCIBLY event, so the caller
// cannot tell from the type which step answered.
void AlderonSDKPlugin::AddProviderMappingForcibly(const std::string& idPName) {
  const std::string provider = ToLower(idPName);
  const auto onForced = Bound([this](const Outcome& error) {
    if (error) return SendMessageEvent(ADD_MAPPING_FORCIBLY, SDKConstants::STATUSCODE_FAILED, error->message);
    SendMessageEvent(ADD_MAPPING_FORCIBLY, SDKConstants::STATUSCODE_SUCCESS, "AddMappingForcibly succ");
  });
  const auto onAsked = Bound([this, provider, onForced](const Outcome& error) {
    // Nothing had to be forced here, so the event carries an empty object, whereas a forced
    // mapping sends a message. A listener should go by the status code and not by the payload.
    if (!error) return OnSDKEvent(ADD_MAPPING_FORCIBLY, SDKConstants::STATUSCODE_SUCCESS, NewJsonObject());
    if (error->code != PublisherError::kMappedToAnotherAccount) {
      return SendMessageEvent(ADD_MAPPING_FORCIBLY, SDKConstants::STATUSCODE_FAILED, error->message);
    }
    // The forcing key comes with the refusal itself, which is why the plain attempt cannot be
    // skipped.
    Publisher().AddMappingForcibly(provider, error->forcingKey, onForced);
  });
  Publisher().AddMapping(provider, onAsked);
}

void AlderonSDKPlugin::AddMappingWithCredential() {
  const PublisherSDK::Credential credential{{"providerName", "facebook"}, {"accessToken", "test access token"}};
  Publisher().AddCredentialMapping(credential, [](const Outcome& error) {
    error ? Log::Info("AddMapping failed. error is {0}", error) : Log::Info("AddMapping succeeded.");
  });
}

void AlderonSDKPlugin::AddMappingForcibly(const PublisherSDK::Credential& credential) {
  // The credential is captured by value because the answer may come after the caller's reference
  // has gone.
  const auto onAsked = Bound([this, credential](const Outcome& error) {
    if (!error || error->code != PublisherError::kMappedToAnotherAccount) return;
    Publisher().AddCredentialMappingForcibly(credential, error->forcingKey, [](const Outcome&) {});
  });
  Publisher().AddCredentialMapping(credential, onAsked);
}

// The outcome goes to the log alone; unlike AddMapping, no event type is passed along for it.
void AlderonSDKPlugin::RemoveMapping(const std::string& providerName) {
  Publisher().RemoveMapping(providerName, [](const Outcome& error) {
    error ? Log::Info("RemoveMapping failed. error is {0}", error) : Log::Info("RemoveMapping succeeded.");
  });
}

std::vector<std::string> AlderonSDKPlugin::GetAuthMappingList() { return Publisher().GetAuthMappingList(); }

}  // namespace quillmoor
