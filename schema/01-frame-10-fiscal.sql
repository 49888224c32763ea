-- Fiscal: tax rate, CFOP, CEST and PIS/COFINS situation registries.

-- ICMS/ISS rates by code (the code of the rate on the fiscal printer): dsFlag "C" ICMS, "S" ISS.
CREATE TABLE Aliquotas (
  dsCodTributacao VARCHAR(2) NOT NULL PRIMARY KEY,
  dsFlag VARCHAR(1),
  vlValor DOUBLE,
  vlAliqFCP DOUBLE,
  nrReducao DOUBLE,
  vlAliquotaReduzida DOUBLE
);

-- IPI rates by code.
CREATE TABLE AliquotasIPI (
  dsCodTributacao VARCHAR(2) NOT NULL PRIMARY KEY,
  vlValor DOUBLE,
  nrReducao DOUBLE,
  vlAliquotaReduzida DOUBLE
);

-- CFOP codes (4 digits, zero-padded) with their hidden sub-code; FL_AlterarEstoque 1 when documents
-- with this CFOP change the stock (NULL reads as 1).
CREATE TABLE CFOP (
  cdCFOP VARCHAR(4) NOT NULL,
  cdSubCFOP VARCHAR(2) NOT NULL DEFAULT '',
  dsCFOP VARCHAR(120),
  dsCFOP_Sai_na_Nota VARCHAR(60),
  FL_AlterarEstoque SMALLINT,
  dsStatus VARCHAR(1),
  CFP_flGeraDebitoCredito_ICMS VARCHAR(1),
  PRIMARY KEY (cdCFOP, cdSubCFOP)
);

-- CEST codes.
CREATE TABLE TB_CEST (
  idCEST IDENTITY,
  CEST VARCHAR(7),
  Descricao VARCHAR(512)
);
CREATE INDEX ix_TB_CEST_CEST ON TB_CEST (CEST);

-- PIS and COFINS situations: the CST, a hyphen and its description in one text.
CREATE TABLE TB_PIS (
  cdPis INTEGER NOT NULL PRIMARY KEY,
  dsPis VARCHAR(120)
);

CREATE TABLE TB_COFINS (
  cdCofins INTEGER NOT NULL PRIMARY KEY,
  dsCofins VARCHAR(120)
);

-- Issued fiscal documents with their stored XML (the smaller form the configuration screen reads:
-- NFC-e still waiting for authorisation before the signing certificate is changed).
CREATE TABLE xml_emitidos (
  dsLancamento VARCHAR(12),
  dsModelo VARCHAR(2),
  nrProtocolo VARCHAR(20),
  arquivo TEXT,
  dtemissao TIMESTAMP,
  NRCOD_SIT INTEGER
);
CREATE INDEX ix_xml_emitidos_dsModelo ON xml_emitidos (dsModelo);
