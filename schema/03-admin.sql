-- Configuration, users and maintenance: the configuration row, the accountant, the invoice
-- counters, and the tables of the administration screens, declared in full.

-- Reduction Z records of the fiscal printers: the company's CNPJ and state registration (digits)
-- as the configuration save last wrote them.
CREATE TABLE reducaoz_R1 (
  dsCnpjUsuario VARCHAR(20),
  dsIeUsuario VARCHAR(18)
);
