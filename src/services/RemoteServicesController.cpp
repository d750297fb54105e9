#include "services/RemoteServicesController.h"

#include "services/EventLog.h"

namespace tessaly {

void RemoteServicesController::LogEvent(const std::string& eventName) {
    EventLog::Record({"analytics", eventName, {}});
    EventLog::Record({"social", eventName, {}});
}

void RemoteServicesController::LogEvent(const std::string& eventName, const std::string& paramName,
                                        const std::string& paramValue) {
    EventLog::Record({"analytics", eventName, {{paramName, paramValue}}});
    EventLog::Record({"social", eventName, {{paramName, paramValue}}});
}

void RemoteServicesController::LogEvent(const std::string& eventName, const std::string& paramName, int paramValue) {
    EventLog::Record({"analytics", eventName, {{paramName, static_cast<std::int64_t>(paramValue)}}});
    EventLog::Record({"social", eventName, {{paramName, static_cast<std::int64_t>(paramValue)}}});
}

void RemoteServicesController::LogEvent(const std::string& eventName, const std::string& paramName, float paramValue) {
    EventLog::Record({"analytics", eventName, {{paramName, static_cast<double>(paramValue)}}});
    EventLog::Record({"social", eventName, {{paramName, static_cast<double>(paramValue)}}});
}

void AttributionController::LogEventPassLevel(int level) {
    EventLog::Record({"attribution", "level_" + std::to_string(level), {{"level_value", std::to_string(level)}}});
}

}  // namespace tessaly
