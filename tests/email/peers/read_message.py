#!/usr/bin/python3
"""Reads a stored message with Python's email package: prints its From, To and Subject headers,
the envelope recipients the server stored, and its text part, one per line, and writes the
bytes of its first attachment to the file given second, then prints "done"."""
import email
import email.policy
import sys

with open(sys.argv[1], "rb") as stored:
    message = email.message_from_binary_file(stored, policy=email.policy.compat32)
print(message["From"])
print(message["To"])
print(message["Subject"])
print(message["X-Envelope-To"])
attachment = b""
text = ""
for part in message.walk():
    if part.get_content_maintype() == "multipart":
        continue
    if part.get_filename():
        if not attachment:
            attachment = part.get_payload(decode=True) or b""
    elif part.get_content_type() == "text/plain":
        text = part.get_payload(decode=True).decode("utf-8")
print(text.replace("\r\n", "\n").replace("\n", "\\n"))
with open(sys.argv[2], "wb") as out:
    out.write(attachment)
print("done", flush=True)
