-- Domain layer: the programs of the family that share the database.

-- Stored executable of each program of the family sharing the database (row cdSistema = 1 is this
-- program), with the maker's detached signature of its bytes (dsAssinatura): a workstation installs
-- a stored copy only when that signature verifies with the key of its own Quillon.ini.
CREATE TABLE ProgramasQuillon (
  cdSistema INTEGER NOT NULL PRIMARY KEY,
  nrVersao VARCHAR(30),
  dsBinary BLOB,
  Flag INTEGER,
  dsAssinatura BLOB
);
