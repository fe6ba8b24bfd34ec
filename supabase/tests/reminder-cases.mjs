// Calls of record_reminder that both backends refuse, and with which error code.
export const refusedReminders = [
  ["an unknown stage", { p_stage: "after_3", p_channel: "email" }, "22023"],
  ["no stage", { p_stage: null, p_channel: "email" }, "22023"],
  ["an unknown channel", { p_stage: "after_7", p_channel: "sms" }, "22023"],
];

// A reminder text of more than the settings keep.
export const oversizedReminders = JSON.stringify({ after_1: { text: "x".repeat(20001) } });
