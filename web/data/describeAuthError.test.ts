import { describe, expect, it } from "vitest";
import { describeAuthError } from "./describeAuthError";

const WRONG = "Incorrect email or password. Please try again.";
const UNCONFIRMED = "Please confirm your email first — check your inbox for the confirmation link.";
const TAKEN = "That email already has an account. Use “Sign In” instead, or a different email.";
const SHORT = "Password must be at least 6 characters.";
const LIMITED = "Too many attempts. Please wait a minute and try again.";
const NETWORK = "Network problem — check your internet connection and try again.";

describe("describeAuthError", () => {
  it.each([
    ["Invalid login credentials", WRONG],
    ["INVALID CREDENTIALS supplied", WRONG],
    ["Email not confirmed", UNCONFIRMED],
    ["User already registered", TAKEN],
    ["A user with this email address has already been registered", TAKEN],
    ["user already exists", TAKEN],
    ["Password should be at least 6 characters.", SHORT],
    ["Email rate limit exceeded", LIMITED],
    ["Too many requests", LIMITED],
    ["TypeError: Failed to fetch", NETWORK],
    ["NetworkError when attempting to fetch resource.", NETWORK],
    ["Request timeout", NETWORK],
    // The first matching rule wins: a message that names both a login failure and the network.
    ["Invalid login: network unreachable", WRONG],
    // "password" without a "6" is not the length rule.
    ["Password is too weak", "Password is too weak"],
    ["Signups not allowed for this instance", "Signups not allowed for this instance"],
  ])("%s", (message, expected) => {
    expect(describeAuthError(new Error(message))).toBe(expected);
  });

  it("reads errors that are plain records or text", () => {
    expect(describeAuthError({ message: "Email not confirmed", status: 400 })).toBe(UNCONFIRMED);
    expect(describeAuthError("failed to fetch")).toBe(NETWORK);
  });

  it("falls back when the error carries no message of its own", () => {
    const fallback = "Something went wrong. Please try again.";
    expect(describeAuthError(new Error(""))).toBe(fallback);
    expect(describeAuthError({ code: 500 })).toBe(fallback);
    expect(describeAuthError(undefined)).toBe(fallback);
  });
});
