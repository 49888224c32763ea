#pragma once
#include <QString>
#include <functional>

class QWidget;
class TFrmEntradas;

// The goods-receipt screen's "xml" button and the supplier NF-e import it runs: the invoice is read,
// its issuer, recipient, base CFOP and access key are checked, and the item mapping form
// (TfrmCodFornecedor) is filled and shown over the disabled receipt screen.
namespace zv::recebimento {

class TfrmCodFornecedor;

// The file chooser of the button: (owner, folder last used) → the chosen file, empty when none.
// The program asks with an open dialog; tests replace it.
using EscolhaArquivoXML = std::function<QString(QWidget* dono, const QString& pasta)>;
void defineEscolhaArquivoXML(EscolhaArquivoXML escolha);

// Button2Click: requires the base CFOP (except for "Bonificação / Brinde" without SPED), clears the
// screen keeping the CFOP, asks for the file and imports it. A file that is not a distribution
// NF-e: "Não foi possível realizar a importação, o arquivo selecionado não corresponde a um xml de
// distribuição.", the screen enabled and cleared.
void BotaoXmlEntrada(TFrmEntradas& tela);

// ImportaXML: the mapping form shown, or null at an early end (recipient refused, base CFOP against
// the supplier's state, repeated access key refused). An issuer that is not registered leaves the
// form open with its name and nothing to link. Errors of the file reach the caller.
TfrmCodFornecedor* ImportaXML(TFrmEntradas& tela, const QString& arquivo);

} // namespace zv::recebimento
