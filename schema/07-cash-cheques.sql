-- Cash and bank: reference data of the cheque registry.

-- The banks' return reason codes of a returned cheque ("Alinea"): the registry shows dsAlinea when
-- the code is typed and keeps both in Cheque.cdAline and Cheque.dsAline. Rows are maintained outside
-- the program.
CREATE TABLE Alinea (
  cdAlinea INTEGER NOT NULL PRIMARY KEY,
  dsAlinea VARCHAR(60)
);
