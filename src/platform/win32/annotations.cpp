#include "annotations.h"

#include "logging.h"

#include <initguid.h> // the annotation service's GUIDs are defined here, so oleacc is not imported
#include <oleacc.h>

#include <iomanip>
#include <iterator>

namespace {

// The system's dynamic annotation. oleacc is not on the KnownDLLs list: COM
// loads it from the system folder where the class is registered, so the
// program does not import it.
class SystemAnnotations final : public WindowAnnotations {
public:
    SystemAnnotations() = default;
    ~SystemAnnotations() override { Release(); }
    SystemAnnotations(const SystemAnnotations&) = delete;
    SystemAnnotations& operator=(const SystemAnnotations&) = delete;

    void SetName(HWND window, const std::wstring& name) override { SetText(window, PROPID_ACC_NAME, name); }

    void SetDescription(HWND window, const std::wstring& description) override
    {
        SetText(window, PROPID_ACC_DESCRIPTION, description);
    }

    void SetRole(HWND window, long role) override
    {
        if (IAccPropServices* services = Services()) {
            VARIANT value{}; // empty, as VariantInit leaves it
            value.vt = VT_I4;
            value.lVal = role;
            services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, value);
        }
    }

    void Clear(HWND window) override
    {
        if (!services_)
            return; // nothing was annotated
        const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE};
        services_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                                  static_cast<int>(std::size(properties)));
    }

    void Release()
    {
        if (services_)
            services_->Release();
        services_ = nullptr; // and not made again
    }

private:
    void SetText(HWND window, const MSAAPROPID& property, const std::wstring& text)
    {
        if (IAccPropServices* services = Services())
            services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, text.c_str());
    }

    IAccPropServices* Services()
    {
        if (tried_)
            return services_;
        tried_ = true;
        const HRESULT made = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_IAccPropServices, reinterpret_cast<void**>(&services_));
        if (FAILED(made)) {
            services_ = nullptr;
            MenuLog(LogCategory::Ui) << "the system's accessibility annotations cannot be made (error 0x" << std::hex
                                     << std::setw(8) << std::setfill('0') << static_cast<unsigned long>(made)
                                     << "): screen readers hear no hints and no picture's role";
        }
        return services_;
    }

    IAccPropServices* services_ = nullptr;
    bool tried_ = false;
};

// Never destroyed: its service is let go explicitly while COM is ready, not
// by a static destructor after the window thread has left COM.
SystemAnnotations& System()
{
    static auto* system = new SystemAnnotations();
    return *system;
}

WindowAnnotations* replaced = nullptr;

} // namespace

WindowAnnotations& Annotations()
{
    return replaced ? *replaced : System();
}

std::unique_ptr<WindowAnnotations> NewSystemAnnotations()
{
    return std::make_unique<SystemAnnotations>();
}

void ReplaceAnnotations(WindowAnnotations* annotations)
{
    replaced = annotations;
}

void ReleaseSystemAnnotations()
{
    System().Release();
}
