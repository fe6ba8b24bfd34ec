import { useEffect } from "react";
import { useNavigate } from "react-router";
import { signOut } from "../data/session";
import { desktopBridge } from "../ui/files";
import { menuCommandRoute } from "./navigation";

/** Turns the shell's menu commands into navigation (a new history entry each). */
export function MenuCommandListener() {
  const navigate = useNavigate();

  useEffect(() => {
    const bridge = desktopBridge();
    if (!bridge) return;
    return bridge.onMenuCommand((command) => {
      if (command === "sign-out") {
        signOut()
          .catch(() => {
            // The user leaves for the sign-in page all the same.
          })
          .finally(() => navigate("/login"));
        return;
      }
      const route = menuCommandRoute(command);
      if (route) navigate(route);
    });
  }, [navigate]);

  return null;
}
