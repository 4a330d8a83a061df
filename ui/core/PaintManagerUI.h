#pragma once
// The per-window engine of the toolkit, and the process-wide state that all
// windows share: the module instance and the resource-location settings
// (where skin documents and pictures are read from).
#include "ui/core/UiBase.h"
#include "ui/core/UiString.h"
#include "ui/skin/ZipArchive.h"

namespace Veneer {

class UILIB_API CPaintManagerUI
{
public:
    // Module instance: its window classes, icons and, by default, resources.
    static void SetInstance(HINSTANCE hInst);
    static HINSTANCE GetInstance();
    // The instance's directory with its trailing backslash; empty when no
    // instance is set.
    static CUiString GetInstancePath();

    // Resource location, one setting for the whole process.
    // A non-empty path always ends in "\\" or "/" ("\\" is added when needed).
    static void SetResourcePath(const wchar_t* pStrPath);
    static const CUiString& GetResourcePath();
    // An archive file inside the resource path; cached keeps it open. An
    // empty name means plain files.
    static void SetResourceZip(const wchar_t* pStrZip, bool bCachedResourceZip = false);
    // An archive in memory, opened in place and kept open: the block must
    // outlive it. Only the first memory archive is ever installed.
    static void SetResourceZip(void* pVoid, unsigned int len);
    // The archive name: empty, "membuffer" or the file name.
    static const CUiString& GetResourceZip();
    static bool IsCachedResourceZip();
    // The open cached archive, or null.
    static HZIP GetResourceZipHandle();
    static void SetResourceDll(HINSTANCE hInst);
    // The resource module, or the instance when none is set.
    static HINSTANCE GetResourceDll();
    // Closes a cached archive.
    static void Term();

private:
    static void CloseResourceZip();

    static HINSTANCE m_hInstance;
    static HINSTANCE m_hResourceInstance;
    static CUiString m_pStrResourcePath;
    static CUiString m_pStrResourceZip;
    static bool m_bCachedResourceZip;
    static HZIP m_hResourceZip;
};

} // namespace Veneer
