#pragma once
// The controls that paint once more after the whole tree has painted, in
// their order: a control's place in it is chosen (SetIndex), so it is an
// ordered list rather than a set of listeners.
#include "ui/base/StdArrays.h"

namespace Veneer {

class CControlUI;

class CPostPaintList
{
public:
    bool Add(CControlUI* pControl) { return m_controls.Add(pControl); }
    // The first entry of the control; false when it has none.
    bool Remove(CControlUI* pControl) { return m_controls.Remove(m_controls.Find(pControl)); }
    void RemoveAll(CControlUI* pControl)
    {
        while (Remove(pControl)) {
        }
    }
    bool SetIndex(CControlUI* pControl, int iIndex)
    {
        Remove(pControl);
        return m_controls.InsertAt(iIndex, pControl);
    }
    int GetCount() const { return m_controls.GetSize(); }
    void Clear() { m_controls.Empty(); }

    // A control may leave the list while it paints: the others still run,
    // the one that left does not.
    template <class Paint> void PaintEach(Paint paint) const
    {
        const CStdPtrArray snapshot(m_controls);
        for (int i = 0; i < snapshot.GetSize(); ++i) {
            CControlUI* pControl = static_cast<CControlUI*>(snapshot[i]);
            if (m_controls.Find(pControl) >= 0) paint(pControl);
        }
    }

private:
    CStdPtrArray m_controls;
};

} // namespace Veneer
