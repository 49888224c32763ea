-- Item lines of the fiscal printer's daily Z reductions: the monthly fiscal bookkeeping file
-- reports them by barcode, so a barcode sold this month may no longer be replaced on a product.
CREATE TABLE reducaoz_r5 (
  dtmovimento DATE,
  dscodigoproduto VARCHAR(20)
);
CREATE INDEX ix_reducaoz_r5_produto ON reducaoz_r5 (dscodigoproduto, dtmovimento);
