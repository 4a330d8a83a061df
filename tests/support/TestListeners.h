/*
 * Provides a message filter, an accelerator translator and a notifier that append their name to a
 * log when called. Filter and notifier also keep what they received and can run an action from
 * inside the call, which lets a test change things while the paint manager is still dispatching.
 */
#pragma once
// Listener doubles that write what they see into one shared log, so that
// tests can check the order in which a paint manager asks them.
#include "ui/core/UiEvents.h"
#include "ui/core/UiListeners.h"

#include <functional>
#include <string>
#include <vector>

namespace windowtest {

// Listeners hold the log by reference, so it must outlive them.
typedef std::vector<std::string> CallLog;

class LoggingFilter : public Veneer::IMessageFilterUI
{
public:
    LoggingFilter(const char* name, CallLog& log, bool handles = false, LRESULT result = 0)
        : handles(handles),
          result(result),
          m_name(name),
          m_log(log)
    {}

    LRESULT MessageHandler(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override
    {
        m_log.push_back(m_name);
        messages.push_back(uMsg);
        // Runs after logging, so calls it triggers appear later in the log. It runs before the two
        // fields are read, so it can still change the answer to this message.
        if (action) action();
        bHandled = handles;
        return result;
    }

    bool handles;
    LRESULT result;
    std::vector<UINT> messages;
    std::function<void()> action;

private:
    std::string m_name;
    CallLog& m_log;
};

class LoggingTranslator : public Veneer::ITranslateAccelerator
{
public:
    LoggingTranslator(const char* name, CallLog& log, LRESULT result)
        : m_name(name),
          m_log(log),
          m_result(result)
    {}

    LRESULT TranslateAccelerator(MSG*) override
    {
        m_log.push_back(m_name);
        return m_result;
    }

private:
    std::string m_name;
    CallLog& m_log;
    LRESULT m_result;
};

class LoggingNotifier : public Veneer::INotifyUI
{
public:
    LoggingNotifier(const char* name, CallLog& log)
        : m_name(name),
          m_log(log)
    {}

    void Notify(Veneer::TNotifyUI& msg) override
    {
        // A notifier named "a" that gets type "click" logs "a:click".
        m_log.push_back(m_name + ":" + Narrow(msg.type));
        // Stored before the action runs, so changes the action makes to msg do not show up here.
        received.push_back(msg);
        if (action) action(msg);
    }

    std::vector<Veneer::TNotifyUI> received;
    std::function<void(Veneer::TNotifyUI&)> action;

private:
    static std::string Narrow(const wchar_t* text)
    {
        std::string out;
        // Keeps the low byte of each character, which is enough for ASCII type names.
        for (; *text; ++text) out += static_cast<char>(*text);
        return out;
    }

    std::string m_name;
    CallLog& m_log;
};

} // namespace windowtest
