-- Domain layer: the programs of the family that share the database.

-- Stored executable of each program of the family sharing the database (row cdSistema = 1 is this
-- program). The insert names no columns: keep this column order.
CREATE TABLE ProgramasQuillon (
  cdSistema INTEGER NOT NULL PRIMARY KEY,
  nrVersao VARCHAR(30),
  dsBinary BLOB,
  Flag INTEGER
);
