-- Goods receipt: the history rows of its saves, its conference (before/after price) rows and the
-- products' FCI numbers. The launch, items, installments, receipts, cash rows and bank movements it
-- writes are the shared documents of 02-domain-documentos.sql.

-- One row per save of a goods receipt (dsLancamento, cdPessoa of the receipt): NatOP the kind code
-- and dsTexto the history text, both empty as the receipt writes them. Kept when the receipt is
-- saved again, so a receipt saved twice has two rows.
CREATE TABLE LogEntrada (
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER NOT NULL,
  NatOP VARCHAR(10),
  dsTexto TEXT
);
CREATE INDEX ix_LogEntrada ON LogEntrada (dsLancamento, cdPessoa);

-- One row per saved item of a goods receipt (dsLancamento, cdPessoa, dsStatus of the receipt) for
-- the conference print: the product's registry values when the item was filled ("Antes") beside
-- the item's new ones ("Depois"). Replaced when the receipt is saved again.
CREATE TABLE ImpressaoConferencia (
  dsLancamento VARCHAR(12) NOT NULL,
  cdPessoa INTEGER NOT NULL,
  dsStatus VARCHAR(1) NOT NULL,
  cdProduto INTEGER,
  dsReferencia VARCHAR(20),
  nmProduto VARCHAR(40),
  ValorCompraAntes DOUBLE,
  ValorCompraDepois DOUBLE,
  PrecoVarejoAntes DOUBLE,
  PrecoVarejoDepois DOUBLE,
  MarkupVarejoAntes DOUBLE,
  MarkupVarejoDepois DOUBLE,
  PrecoAtacadoAntes DOUBLE,
  PrecoAtacadoDepois DOUBLE,
  MarkupAtacadoAntes DOUBLE,
  MarkupAtacadoDepois DOUBLE
);
CREATE INDEX ix_ImpressaoConferencia ON ImpressaoConferencia (dsLancamento, cdPessoa, dsStatus);

-- The FCI control number of a product (one row per product), as typed with its dashes (36
-- characters), and the number it replaced. Written by the product screen and the goods receipt.
CREATE TABLE FCI (
  cdproduto INTEGER NOT NULL PRIMARY KEY,
  cdControleFCI VARCHAR(36),
  cdControleFCIOLD VARCHAR(36)
);
