#pragma once
// The start-up gauge and the first circular dials of the library, and the
// library's entry that shows a copy of the gauge being edited. The dials build
// one fixed tree each and ignore the style.

#include "factories/AtomBase.h"

#include <memory>
#include <mutex>

namespace presets {

// The builders of this file: each returns a new object; the caller owns it.
GGauge::GDataRoot* BuildTessanCircular1(int width, int height);
GGauge::GDataRoot* BuildTessanCircular2(int width, int height);
GGauge::GDataRoot* BuildTessanCircular3(int width, int height);
GGauge::GDataRoot* BuildTessanCircular4(int width, int height);
GGauge::GDataRoot* BuildTessanCircular5(int width, int height);
// The start-up gauge.
GGauge::GDataRoot* BuildTessanCircular6(int width, int height);
GGauge::GDataRoot* BuildTessanCircular7(int width, int height);
GGauge::GDataRoot* BuildTessanCircular8(int width, int height);
GGauge::GDataRoot* BuildTessanCircular9(int width, int height);
GGauge::GDataRoot* BuildTessanCircular10(int width, int height);
GGauge::GDataRoot* BuildTessanCircular11(int width, int height);
GGauge::GDataRoot* BuildTessanCircularSmallAngle1(int width, int height);
GGauge::GDataRoot* BuildTessanFanShaped(int width, int height);

} // namespace presets

class CLibTessanCircular1 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular1(width, height);
    }
};

class CLibTessanCircular2 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular2(width, height);
    }
};

class CLibTessanCircular3 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular3(width, height);
    }
};

class CLibTessanCircular4 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular4(width, height);
    }
};

class CLibTessanCircular5 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular5(width, height);
    }
};

class CLibTessanCircular6 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular6(width, height);
    }
};

class CLibTessanCircular7 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular7(width, height);
    }
};

class CLibTessanCircular8 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular8(width, height);
    }
};

class CLibTessanCircular9 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular9(width, height);
    }
};

class CLibTessanCircular10 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular10(width, height);
    }
};

class CLibTessanCircular11 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircular11(width, height);
    }
};

class CLibTessanCircular_SmallAngle1 : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanCircularSmallAngle1(width, height);
    }
};

class CLibTessanFanShaped : public CAtomBase {
public:
    GGauge::GDataRoot* Create(int width, int height, int) override
    {
        return presets::BuildTessanFanShaped(width, height);
    }
};

// The library's first entry: a copy of the current document. The entry owns a
// snapshot of the document, taken by whoever hands it the document on the
// thread that edits it, so that the thumbnail worker never reads the live
// tree; Create copies the snapshot.
class CLibraryDefault : public CAtomBase {
public:
    // Replaces the snapshot with a copy of the document (null clears it).
    // Call it on the thread that owns the document.
    void SetDocument(const GGauge::GDataRoot* document);
    // Takes over a copy already made.
    void SetSnapshot(std::unique_ptr<GGauge::GDataRoot> snapshot);
    bool HasSnapshot() const;
    // A copy of the snapshot with bounds 0, 0, width, height; null while
    // there is no snapshot. The style is not read.
    // Returns a new object; the caller owns it.
    GGauge::GDataRoot* Create(int width, int height, int style) override;

private:
    mutable std::mutex m_mutex;
    std::unique_ptr<GGauge::GDataRoot> m_snapshot;
};
