#pragma once
#include <string>

/// Receives the attribution service's callbacks, on the main thread. The texts are the
/// service's JSON (data) or error messages, passed as they arrive.
class AttributionListener {
  public:
    virtual ~AttributionListener() = default;
    /// Install conversion data arrived.
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    /// Install conversion data could not be had.
    virtual void onConversionDataFail(const std::string& error) = 0;
    /// The app was opened from an attribution link.
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    /// Opening from an attribution link could not be attributed.
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};
