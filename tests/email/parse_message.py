# Parses a MIME message as a mail program would and writes what it holds into a folder:
# "body" (the text part) and "part-N" (the decoded bytes of attachment N, from 0).
import email
import os
import sys

# From bytes, not a file: a file is read with its line endings translated.
with open(sys.argv[1], "rb") as source:
    message = email.message_from_bytes(source.read())
folder = sys.argv[2]
parts = message.get_payload() if message.is_multipart() else [message]
with open(os.path.join(folder, "body"), "wb") as body:
    body.write(parts[0].get_payload(decode=True))
for index, part in enumerate(parts[1:]):
    with open(os.path.join(folder, "part-%d" % index), "wb") as out:
        out.write(part.get_payload(decode=True) or b"")
    with open(os.path.join(folder, "name-%d" % index), "w") as out:
        out.write(part.get_filename())
