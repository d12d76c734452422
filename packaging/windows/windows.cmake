# Windows packaging.
