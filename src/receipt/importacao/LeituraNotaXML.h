#pragma once
#include "platform/core/Currency.h"
#include "receipt/codfornecedor/NotaImportada.h"

#include <QSqlDatabase>
#include <QString>

namespace zv::recebimento::xml {
struct NoXml;
}

// The reading of a supplier's distribution NF-e (nfeProc: NFe and protNFe) into the mapping form's
// data: the header, the totals and one row of 43 cells per item with its batches and vehicle.
// Widget-free; the links to own products are looked up by vinculaItens.
namespace zv::recebimento::importacao {

// What the reading takes from the store's settings.
struct ConfiguracaoLeitura {
    QString tpEmpresa = QStringLiteral("N"); // the store's tax regime letter
    zv::Currency creditoSimples;            // BsCalcIcmsSubst: the simplified regime's credit rate
};

// The invoice as read, with what the receipt screen keeps besides the mapping form's data.
struct NotaXML {
    NotaImportada nota;
    QString indPag;                 // vFormaPag
    bool notaFiscalAvulsa = false;  // an avulsa group with a CNPJ
    zv::Currency vIcmsDesonerado;   // ICMSTot/vICMSDeson
    bool vServico = false;          // the last item read is a service (ICMS without a group)
    QString cnpjEmitente;           // emit/CNPJ as read (possibly empty)
    QString ieEmitente;             // emit/IE
    QString crt;                    // emit/CRT ("1": simplified regime)
    QString documentoDestinatario;  // dest/CNPJ, else dest/CPF
    QString avisoChave;             // the warning when protNFe's key differs from infNFe/@Id (kept)
};

// An XML decimal as the cells hold it: every point becomes a comma.
QString num(const QString& texto);

// Reads the document. The access key is infNFe/@Id (avisoChave set when protNFe/infProt/chNFe
// differs). A missing searched group (NFe, infNFe, ide, emit, dest, total, transp, a det,
// protNFe/infProt), a non-numeric nNF, an issue date or a batch quantity or date that cannot be
// read throw zv::Erro. Errors inside the totals are ignored; an item whose tax block cannot be read
// keeps its quantity and unit price. Cell 0 holds cProd and cell 3 "Não vinculado" until
// vinculaItens runs.
NotaXML leNotaXML(const xml::NoXml& raiz, const ConfiguracaoLeitura& cfg);

// The links of the supplier's items: by cProd, else cEAN, else cEANTrib (cell 0 := the code found);
// a linked row gets its product code and description (cells 3, 4) and the product's output ICMS
// taxation (cell 6, "code|rate%|reduction%"); an unlinked row keeps "Não vinculado" and is keyed
// by its GTIN (cEAN, else cEANTrib, neither empty nor "SEM GTIN"), else its cProd. Vehicles take
// cell 0 as their product key.
void vinculaItens(NotaImportada& nota, const QSqlDatabase& db);

// The receipt's supplier registry data (company name, state registration, address) into the
// header's labels; empty texts where the registry has none.
void dadosFornecedor(CabecalhoNotaImportada& c, const QSqlDatabase& db);

} // namespace zv::recebimento::importacao
