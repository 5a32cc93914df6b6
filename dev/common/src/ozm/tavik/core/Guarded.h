#pragma once

#include <base/Exception.h>
#include <base/UnknownFormat.h>

#include <exception>
#include <string>

namespace tavik {

// Runs `step`; an exception it raises is caught and its text left in
// `failure`, so that one failing resource can be reported and dropped while
// the rest of its context goes on. True when the step completed.
template <class Step>
bool RunGuarded(Step&& step, std::string& failure)
{
    try {
        step();
        return true;
    } catch (const oxa::Exception& error) {
        failure = error.GetReason();
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (const UnknownFormat&) {
        failure = "the stream begins with neither binary header";
    }
    return false;
}

} // namespace tavik
