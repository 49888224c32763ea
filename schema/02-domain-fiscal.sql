-- Domain layer: the tax registries and small code tables, and the issued fiscal documents' XML.

-- A fiscal classification: an NCM code with the PIS/COFINS treatment of the products that carry it
-- (Produto.cdClassificacaoFiscal refers to cdCodigo, the largest key plus one). dsPIS and dsCOFINS
-- hold the two-digit CST, a separator and the description ("01 - OPERAÇÃO TRIBUTÁVEL ..."), the
-- texts of TB_PIS and TB_COFINS; vlTaxa is nrPIS + nrCOFINS; IdCEST refers to TB_CEST or is NULL.
CREATE TABLE ClFiscal (
  cdCodigo INTEGER NOT NULL PRIMARY KEY,
  cdClassificacao VARCHAR(8),
  dsClassificacao VARCHAR(50),
  vlTaxa DOUBLE,
  nrPIS DOUBLE,
  nrCOFINS DOUBLE,
  dsPIS VARCHAR(120),
  dsCOFINS VARCHAR(120),
  EX_IPI VARCHAR(3),
  MemoAdic TEXT,
  IdCEST INTEGER,
  dsCodigoNaturezaReceita VARCHAR(4)
);
CREATE INDEX ix_ClFiscal_cdClassificacao ON ClFiscal (cdClassificacao);

-- The PIS situations (CST): dsPis is the two-digit CST, " - " and the description; cdPis orders
-- the list (codes below 10 and 33 are the ones a classification offers).
CREATE TABLE TB_PIS (
  cdPis INTEGER NOT NULL PRIMARY KEY,
  dsPis VARCHAR(120)
);

-- The COFINS situations, in the same form as TB_PIS.
CREATE TABLE TB_COFINS (
  cdCofins INTEGER NOT NULL PRIMARY KEY,
  dsCofins VARCHAR(120)
);

-- A CEST code (tax substitution specifier) with its description; idCEST is assigned by the database.
-- A code may repeat: only a new row is checked against the others.
CREATE TABLE TB_CEST (
  idCEST IDENTITY,
  CEST VARCHAR(7),
  Descricao VARCHAR(512)
);
CREATE INDEX ix_TB_CEST_CEST ON TB_CEST (CEST);

-- ICMS/ISS rates by the two-character code of the rate on the fiscal printer ("FF" tax
-- substitution, "II" exempt, "NN" not levied). dsFlag: "C" ICMS, "S" ISS (a service). Rates in
-- percent; nrReducao reduces the ICMS base and vlAliquotaReduzida is the rate after it.
CREATE TABLE Aliquotas (
  dsCodTributacao VARCHAR(2) NOT NULL PRIMARY KEY,
  dsFlag VARCHAR(1),
  vlValor DOUBLE,
  vlAliqFCP DOUBLE,
  nrReducao DOUBLE,
  vlAliquotaReduzida DOUBLE
);

-- IPI rates by code, in percent.
CREATE TABLE AliquotasIPI (
  dsCodTributacao VARCHAR(2) NOT NULL PRIMARY KEY,
  vlValor DOUBLE,
  nrReducao DOUBLE,
  vlAliquotaReduzida DOUBLE
);

-- ICMS situation codes: up to 3 characters a CST (origin digit and CST), 4 characters a CSOSN of
-- the Simples Nacional (origin digit and CSOSN). AliqCredSN is the Simples ICMS credit rate of the
-- CSOSN 101, 201, 500 and 900; MemoAdic the text for the additional data of an NF-e, with the
-- placeholders @1 to @9. A fixed list: rows are changed, never added or deleted by the program.
CREATE TABLE CodigoST (
  dsSituacaoTributaria VARCHAR(4) NOT NULL PRIMARY KEY,
  dsDescricao VARCHAR(400),
  dsLei VARCHAR(50),
  AliqCredSN DOUBLE,
  MemoAdic TEXT
);

-- IPI situation codes (a fixed list, only read).
CREATE TABLE CodigoStIPI (
  dsStIPI VARCHAR(4) NOT NULL PRIMARY KEY,
  dsDescricao VARCHAR(120)
);

-- CFOP codes (4 digits, zero-padded) with their hidden sub-code (empty for codes made by the
-- registry). dsCFOP_Sai_na_Nota is the operation's nature printed on the invoice;
-- FL_AlterarEstoque 1 when documents with the CFOP change the stock, 0 when not (NULL reads as 1);
-- dsStatus "S" marks the CFOPs of services.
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

-- Municipal service tax codes (CTM) of service products; cdAtividade is assigned by the database
-- and service products refer to it in Produto.cdClassificacaoFiscal, carrying the CTM itself in
-- Produto.dsMercosul. The CTM is checked against the others when a row is added.
CREATE TABLE ClServico (
  cdAtividade IDENTITY,
  cdClassificacao VARCHAR(15),
  dsClassificacao VARCHAR(1500)
);
CREATE INDEX ix_ClServico_cdClassificacao ON ClServico (cdClassificacao);

-- CNAE activity codes; dsFlag 1 when the code is offered when a service invoice is issued, 0 not.
CREATE TABLE CNAE (
  cdCNAE VARCHAR(20) NOT NULL PRIMARY KEY,
  dsCNAE VARCHAR(200),
  dsFlag INTEGER
);

-- Cost centres: Lancto.cdTipo refers to cdTipo (the largest key plus one); cdCusto is the group
-- (GpCusto). dsStatus "C" credit (money in), "D" debit (money out); dsExcluir "S" a centre made on
-- its registry, "N" a built-in one (only its group may change, never deleted); dsAtivo "S"/"N"
-- active; dsFlag "S"/"N" the active mark the domain entity and the search dialog read.
CREATE TABLE TpLancto (
  cdTipo INTEGER NOT NULL PRIMARY KEY,
  dsCusto VARCHAR(30),
  cdCusto INTEGER,
  dsStatus VARCHAR(1),
  dsExcluir VARCHAR(1),
  dsMemo TEXT,
  dsAtivo VARCHAR(1),
  dsFlag VARCHAR(1)
);
CREATE INDEX ix_TpLancto_cdCusto ON TpLancto (cdCusto);

-- Groups of cost centres (cdCusto: the largest key plus one).
CREATE TABLE GpCusto (
  cdCusto INTEGER NOT NULL PRIMARY KEY,
  dsCusto VARCHAR(50)
);

-- Collection types of term documents (Lancto.cdCobranca; cdCobranca the largest key plus one).
-- cdTipoSped is the title type of the SPED files: "00" duplicata, "01" cheque, "02" promissória,
-- "03" recibo, "99" others. dsAlteraExcluir "N": the row may be neither changed nor deleted; any
-- other value, NULL too, allows both.
CREATE TABLE TP_COBRANCA (
  cdCobranca INTEGER NOT NULL PRIMARY KEY,
  dsDescricao TEXT,
  cdTipoSped VARCHAR(2),
  dsAlteraExcluir VARCHAR(1)
);

-- Issued fiscal documents with their stored XML (the configuration screen reads the NFC-e still
-- waiting for authorisation before the signing certificate is changed).
CREATE TABLE xml_emitidos (
  dsLancamento VARCHAR(12),
  dsModelo VARCHAR(2),
  nrProtocolo VARCHAR(20),
  arquivo TEXT,
  dtemissao TIMESTAMP,
  NRCOD_SIT INTEGER
);
CREATE INDEX ix_xml_emitidos_dsModelo ON xml_emitidos (dsModelo);
