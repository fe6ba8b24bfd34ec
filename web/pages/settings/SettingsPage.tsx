import { LayoutTemplate } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { useSearchParams } from "react-router";
import { getBusinessSettings, saveBusinessSettings } from "../../data/businessSettings";
import { uploadBusinessLogo } from "../../data/uploadBusinessLogo";
import { useToast } from "../../ui/toasts";
import { FormCard } from "../../ui/widgets/FormCard";
import { PageLoading } from "../../ui/widgets/PageLoading";
import { withNotice } from "../../ui/withNotice";
import { AppearanceSection } from "./AppearanceSection";
import { exportBackupFlow, importBackupFlow } from "./backupFlows";
import { DataSection } from "./DataSection";
import { DocumentsSection } from "./DocumentsSection";
import { ProfileSection } from "./ProfileSection";
import { RemindersSection } from "./RemindersSection";
import { SaveButton } from "./SaveButton";
import { SettingsRail } from "./SettingsRail";
import { SignatureSection } from "./SignatureSection";
import {
  DEFAULT_FORM,
  formWithStored,
  imageProblem,
  readAsDataUrl,
  type SectionId,
  type SettingsForm,
  saveProblem,
  sectionOfTab,
  text,
} from "./settingsForm";
import { TemplateGallery } from "./TemplateGallery";

export function SettingsPage() {
  const showToast = useToast();
  const [searchParams] = useSearchParams();
  const tab = searchParams.get("tab");
  const [section, setSection] = useState<SectionId>(() => sectionOfTab(tab));
  const [form, setForm] = useState<SettingsForm>(DEFAULT_FORM);
  const [saving, setSaving] = useState(false);
  const [working, setWorking] = useState(false);

  const set = useCallback((change: Partial<SettingsForm>) => {
    setForm((current) => ({ ...current, ...change }));
  }, []);

  // The sections are shown once the stored settings have answered. Typed into the defaults
  // before that, an edit would be overwritten by the answer, and a save would store the defaults
  // over the business's settings.
  const [loaded, setLoaded] = useState(false);
  const loadSettings = useCallback(async () => {
    try {
      const stored = await getBusinessSettings();
      setForm((current) => formWithStored(current, stored));
    } catch {
      // The form keeps what it holds.
    } finally {
      setLoaded(true);
    }
  }, []);

  useEffect(() => {
    loadSettings();
  }, [loadSettings]);

  useEffect(() => {
    if (tab !== null && sectionOfTab(tab) === tab) setSection(tab);
  }, [tab]);

  const save = async () => {
    const problem = saveProblem(form);
    if (problem) {
      showToast(problem, "error");
      return;
    }
    setSaving(true);
    await withNotice(showToast, () => saveBusinessSettings(form), {
      done: "Settings saved successfully",
      failed: "Failed to save",
    });
    setSaving(false);
  };

  const uploadLogo = async (file: File) => {
    const problem = imageProblem(file, "Logo");
    if (problem) {
      showToast(problem, "error");
      return;
    }
    setSaving(true);
    await withNotice(
      showToast,
      async () => {
        const logo = {
          logo_url: await uploadBusinessLogo(file),
          logo_data_url: await readAsDataUrl(file),
        };
        await saveBusinessSettings({ ...form, ...logo });
        setForm((current) => ({ ...current, ...logo }));
      },
      { done: "Logo uploaded", failed: "Logo upload failed" },
    );
    setSaving(false);
  };

  const addSignature = async (file: File) => {
    const problem = imageProblem(file, "Signature");
    if (problem) {
      showToast(problem, "error");
      return;
    }
    await withNotice(
      showToast,
      async () => set({ signature_data_url: await readAsDataUrl(file) }),
      { done: "Signature added — remember to Save", failed: "Could not read signature" },
    );
  };

  const importBackupFile = async () => {
    if (await importBackupFlow(showToast, setWorking)) await loadSettings();
  };

  const sectionProps = { form, set, saving, onSave: save };
  return (
    <div className="settings-layout">
      <SettingsRail section={section} onSelect={setSection} />
      {loaded ? (
        <div>
          {section === "profile" && <ProfileSection {...sectionProps} />}
          {section === "appearance" && <AppearanceSection {...sectionProps} onLogo={uploadLogo} />}
          {section === "templates" && (
            <div style={{ display: "flex", flexDirection: "column", gap: 20, maxWidth: 1000 }}>
              <FormCard
                icon={LayoutTemplate}
                title="PDF Template"
                subtitle="Choose from 10 professionally designed layouts. Your brand colour and logo are applied automatically."
              >
                <TemplateGallery
                  value={text(form.pdf_template) || "modern"}
                  brand={text(form.primary_color) || "#0A2472"}
                  onChange={(id) => set({ pdf_template: id })}
                />
              </FormCard>
              <SaveButton label="Save Template" saving={saving} onSave={save} />
            </div>
          )}
          {section === "signature" && (
            <SignatureSection {...sectionProps} onSignature={addSignature} />
          )}
          {section === "documents" && <DocumentsSection {...sectionProps} />}
          {section === "reminders" && <RemindersSection {...sectionProps} />}
          {section === "data" && (
            <DataSection
              working={working}
              onExport={() => exportBackupFlow(showToast, setWorking)}
              onImport={importBackupFile}
            />
          )}
        </div>
      ) : (
        <PageLoading text="Loading settings..." />
      )}
    </div>
  );
}
