// The platform layer's stand-ins for the phone's SDKs and file formats live in the folders beside this file.
