/*
 * Shows the generated label text in a read-only editor, saves it to a disk file and hands it to
 * the label printer's data file. Saving and printing both take their lines from linhasDoEditor, so
 * the two outputs hold the same lines. The editor, the file name and the print button live in the
 * shared screen object: a successful save records PathName there and enables BtnImprimir, and
 * ImprimirArquivo passes that PathName on with the lines.
 */
#include "pricing/etiquetas/paginas/PaginaArquivo.h"
#include "pricing/etiquetas/paginas/TelaEtiqueta.h"
#include "pricing/etiquetas/SelecaoEtiquetas.h"

#include "pricing/etiquetas/InstalacaoEtiquetas.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/report/Relatorio.h"
#include "platform/text/Win1252.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/ProdutosSimilares.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::precos {

namespace et = etiquetas;

namespace {

// Text that ends in a line break splits into one empty piece too many, so that last piece is
// dropped: "a\nb\n" gives "a" and "b". Only one is removed, so blank lines before it stay, and an
// empty editor gives an empty list.
QStringList linhasDoEditor(const QPlainTextEdit* e)
{
    QStringList l = e->toPlainText().split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

void PaginaArquivo::monta()
{
    auto* l = new QVBoxLayout(this);
    tela.Editor = new QPlainTextEdit(this);
    tela.Editor->setObjectName(QStringLiteral("Editor"));
    tela.Editor->setReadOnly(true);
    tela.Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    tela.Editor->setFont(fixa);
    l->addWidget(tela.Editor, 1);
    const std::pair<const char*, const char*> lembretes[] = {
        {"Salve as etiquetas pequenas de produto com o nome ---->", "EtiqPequena.txt"},
        {"Salve as etiquetas normais de produto com o nome ------->", "EtiqGrande.txt"},
        {"Salve as etiquetas de cliente/funcionário com o nome ---->", "EtiqCliente.txt"}};
    for (const auto& [texto, nome] : lembretes) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QString::fromUtf8(texto), this));
        linha->addWidget(RotuloTela(QString::fromLatin1(nome), this, true));
        linha->addStretch();
        l->addLayout(linha);
    }
}

void PaginaArquivo::BtnSalvaTextoClick()
{
    const QString nome = tela.salvaComo()(&tela, tela.PathName);
    if (nome.isEmpty())
        return;
    QFile f(nome);
    QByteArray bytes;
    // The whole content is built before the file is opened, so the write can be checked against a
    // known size. Each line, the last one included, ends in CR LF.
    for (const QString& linha : linhasDoEditor(tela.Editor))
        bytes += zv::win1252::codifica(linha) + "\r\n";
    // Customer labels hold names and addresses: the file is its owner's only, as the printer's are.
    if (!zv::privado::abre(f, QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        // PathName, the window title and the print button are left as they were when the write
        // fails.
        zv::mensagens().erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(nome));
        return;
    }
    f.close();
    tela.PathName = nome;
    tela.setWindowTitle(QFileInfo(nome).fileName());
    tela.Editor->document()->setModified(false);
    tela.BtnImprimir->setEnabled(true);
}

// A zv::Erro from the delivery ends here as a message; the text and PathName stay, so the user can
// print again.
void PaginaArquivo::ImprimirArquivo()
{
    try {
        et::entregaArquivoDados(linhasDoEditor(tela.Editor), tela.PathName);
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(QStringLiteral("A impressão das etiquetas falhou: ") + e.mensagem());
    }
}

} // namespace zv::precos
