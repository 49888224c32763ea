-- Domain layer: the local copy of the official NCM list that validates the NCM codes typed in
-- the product and classification registries (the store's own classifications are in ClFiscal).
-- A row is one 8-digit NCM code (digits only) with its description and the days it is in force,
-- dtInicio to dtFim, both included; an empty date leaves that end open. Shipped in
-- 02-domain-ncm.sql; each import of a newer list published by the federal government rewrites the
-- codes it lists and closes those it leaves out.
CREATE TABLE NcmOficial (
  cdNcm VARCHAR(8) NOT NULL PRIMARY KEY,
  dsNcm TEXT,
  dtInicio DATE,
  dtFim DATE
);
