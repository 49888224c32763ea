#pragma once
#include "pricing/etiquetas/LinhasEtiqueta.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// What an installation configures for its labels, in the workstation's Quillon.ini, section
// [ETIQUETAS]; the installation is the login's company flag (upper-cased), and for layout H the
// workstation's label flag ([ETIQUETA] Flag):
//   LayoutA … LayoutH   the installation names (separated by "," or ";") that use that layout
//   TextoLojaA, TextoLojaE, TextoLojaH, TextoLojaH2   the shop texts those layouts print
//   CodigoBarras12      installations whose product data lines cut the bar code to 12 characters
//   ContaEtiquetas      installations that count the labels printed per product
//   ComandoArquivo      the command that receives a saved label data file ("&Imprimir")
//   ComandoEtiqueta     the command that receives the printer command file etiqueta.txt
// A command is a program with its arguments, run without a shell, with the file's path added as
// its last argument.
namespace zv::precos::etiquetas {

std::optional<LayoutTela> layoutDaTela();
std::optional<LayoutRegistro> layoutDoRegistro();
QString textoLojaTela(LayoutTela layout);
TextosLoja textosLoja(LayoutRegistro layout);
bool cortaBarras12();
bool contaEtiquetas();

// Hands a saved label data file to ComandoArquivo. Throws zv::Erro when no command is configured
// or the command fails.
void entregaArquivoDados(const QStringList& linhas, const QString& arquivo);
// Writes etiqueta.txt in the program folder (Windows-1252, CR LF, control bytes as they are) and
// hands it to ComandoEtiqueta. Throws zv::Erro likewise.
void entregaComandos(const QStringList& linhas);

// The registry form's "Imprimir Etiquetas...": the layout of the installation (none: nothing
// happens), a product on the form, the number of labels asked, the command file handed to the
// printer command; "Impressão ok!" only when the command ran, its failure otherwise.
void imprimeEtiquetasRegistro(QWidget* tela, const ProdutoRegistro& produto);

// How the label screens ask a text (tests answer it).
using PedeTexto = std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
PedeTexto& pedeTexto();

} // namespace zv::precos::etiquetas
