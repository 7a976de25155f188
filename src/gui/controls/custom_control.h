#pragma once

#include <QString>
#include <QVariant>

namespace mw::gui {

// The dialogs set a control's properties by name and never read them back. A name the
// control does not have is ignored.
class CCustomControl
{
public:
    virtual ~CCustomControl() = default;
    virtual void SetProperty(const QString& name, const QVariant& value) = 0;

protected:
    CCustomControl() = default;
    CCustomControl(const CCustomControl&) = default;
    CCustomControl& operator=(const CCustomControl&) = default;
};

} // namespace mw::gui
