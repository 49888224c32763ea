-- Domain layer: the local copy of the official NCM list that validates the NCM codes typed in
-- the product and classification registries (the store's own classifications are in ClFiscal).
CREATE TABLE NcmOficial (
  cdNcm VARCHAR(8) NOT NULL PRIMARY KEY,
  dsNcm TEXT,
  dtInicio DATE,
  dtFim DATE
);
