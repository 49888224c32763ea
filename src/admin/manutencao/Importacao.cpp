/*
 * Lets the user pick a text file, hands its lines to ImportadorVendas and shows how the import
 * goes. The import runs inside the button's click: the importer calls back after each header it
 * handles, and mostraContadores redraws the grid from the running totals. The final message is
 * chosen from the totals that importa returns. Rows of the grid are addressed through the Linha
 * values, which both the constructor and mostraContadores depend on.
 */
#include "admin/manutencao/Importacao.h"

#include "platform/core/Pastas.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/FuncoesGrade.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::admin::manutencao;

namespace {
// Data rows of the status grid (row 0 is the title row).
enum Linha { LCabecalhos = 1, LItens, LConvertidos, LNumerosConvertidos, LGravados, LFalhas, LConflitos, LNumerosConflitos, NLinhas };

// Puts a # before each number with no separator: 000012 and 000015 become "#000012#000015". An
// empty list gives an empty text.
QString numeros(const QStringList& lista)
{
    QString t;
    for (const QString& n : lista)
        t += QLatin1Char('#') + n;
    return t;
}
} // namespace

QString TFrmImportacao::pastaRetorno()
{
    // A key that is missing or holds only blanks counts as not set and leads to the default
    // folder.
    const QString pasta = LeIniQuillon(QStringLiteral("VendasExternas"), QStringLiteral("PastaRetorno")).trimmed();
    return pasta.isEmpty() ? zv::pastas::arquivo(QStringLiteral("Retorno")) : pasta;
}

TFrmImportacao::TFrmImportacao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmImportacao"));
    setWindowTitle(QStringLiteral("Importação dos arquivos gerados pelos vendedores externos"));

    auto* rotulo = new QLabel(QStringLiteral("Caminho e nome do arquivo a ser importado"), this);
    EdtArquivo = new QLineEdit(this);
    EdtArquivo->setObjectName(QStringLiteral("EdtArquivo"));
    // The path can only come from the file dialog, not from typing.
    EdtArquivo->setReadOnly(true);
    EdtArquivo->setMinimumWidth(420);
    rotulo->setBuddy(EdtArquivo);
    BitBtn3 = new QPushButton(QStringLiteral("..."), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setFixedWidth(32);
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(EdtArquivo, 1);
    arquivo->addWidget(BitBtn3);

    // The title row is the widget's own header, so the 9 in NLinhas leaves 8 data rows. A new
    // status line needs a new value before NLinhas, and the size follows.
    StringGrid1 = new QTableWidget(NLinhas - 1, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Atividade"), QStringLiteral("Status")});
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 340);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    // Leaves room for the header and 8 rows of 30 pixels plus 4, that is 244 pixels below the
    // header.
    StringGrid1->setMinimumHeight(StringGrid1->horizontalHeader()->sizeHint().height() + (NLinhas - 1) * 30 + 4);

    LblPasta = new QLabel(QStringLiteral("Os arquivos dos vendedores ficam normalmente na pasta ")
                              + QDir::toNativeSeparators(pastaRetorno()),
                          this);
    LblPasta->setObjectName(QStringLiteral("LblPasta"));
    LblPasta->setWordWrap(true);

    BitBtn1 = new QPushButton(QStringLiteral("&Importar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Sai&r"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotulo);
    raiz->addLayout(arquivo);
    raiz->addWidget(StringGrid1, 1);
    raiz->addWidget(LblPasta);
    raiz->addLayout(botoes);
    setMinimumWidth(560);

    connect(BitBtn3, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn3Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
}

void TFrmImportacao::BitBtn3Click()
{
    // The field is emptied while the dialog is open, so the old path is kept here, both to
    // preselect that file and to put it back when the user cancels.
    const QString anterior = EdtArquivo->text();
    EdtArquivo->clear();
    QFileDialog dlg(this, QString(), pastaRetorno(), QStringLiteral("Arquivo texto (*.txt)"));
    dlg.setObjectName(QStringLiteral("OpenDialog1"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!anterior.isEmpty())
        dlg.selectFile(anterior);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
        EdtArquivo->setText(QDir::toNativeSeparators(dlg.selectedFiles().first()));
    else
        EdtArquivo->setText(anterior);
}

void TFrmImportacao::mostraContadores(const ResultadoImportacao& r)
{
    // The row comes from Linha, counted from 1, and DefineCelulaGrid takes the column before the
    // row.
    auto poe = [this](int linha, const QString& atividade, const QString& status) {
        DefineCelulaGrid(StringGrid1, 0, linha, atividade);
        DefineCelulaGrid(StringGrid1, 1, linha, status);
    };
    poe(LCabecalhos, QStringLiteral("Importanto registros tipo 50"), QString::number(r.cabecalhos));
    poe(LItens, QStringLiteral("Importanto registros tipo 54"), QString::number(r.itens));
    poe(LConvertidos, QStringLiteral("Registros que já são pre-venda deste vendedor"), QString::number(r.jaConvertidos.size()));
    // The numbers themselves go in the first column, on the row under their count, with the status
    // left blank.
    poe(LNumerosConvertidos, numeros(r.jaConvertidos), QString());
    poe(LGravados, QStringLiteral("Pré-vendas gravadas"), QString::number(r.gravados));
    poe(LFalhas, QStringLiteral("Pré-vendas com erro"), QString::number(r.falhas));
    poe(LConflitos, QStringLiteral("Números já importados para outro cliente"), QString::number(r.conflitos.size()));
    poe(LNumerosConflitos, numeros(r.conflitos), QString());
    // Paints at once: the import holds the event loop until it ends, so an ordinary update would
    // show only the last state.
    StringGrid1->viewport()->repaint();
}

void TFrmImportacao::BitBtn1Click()
{
    // The field holds the path with the system's separators, so it is turned back to Qt's form for
    // the check and the reading. The file may also have gone since it was picked.
    const QString caminho = EdtArquivo->text().trimmed();
    if (caminho.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(caminho)).isFile()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Arquivo não encontrado!"));
        return;
    }
    // An unreadable file throws here, before the importer exists, so nothing is written.
    const QStringList linhas = ImportadorVendas::leArquivo(QDir::fromNativeSeparators(caminho));
    ImportadorVendas imp(db());
    // Both callbacks must be set before importa, which calls them before it returns.
    imp.aoAvancar = [this](const ResultadoImportacao& r) { mostraContadores(r); };
    // Runs once per pre-sale that fails: the reason goes to the error record, the user sees a
    // general message, and the import goes on with the next header.
    imp.aoFalhar = [](const QString&, const QString& motivo) {
        RegistraErro(QStringLiteral("TFrmImportacao.BitBtn1Click"), motivo);
        zv::mensagens().erro(QStringLiteral("Não foi possível completar esta rotina!"));
    };
    // A key field that is no number throws out of this call, so no closing message appears;
    // pre-sales confirmed before that line stay in the database.
    const ResultadoImportacao r = imp.importa(linhas);
    mostraContadores(r);
    // Taken whenever nothing was written, whatever the reason: no type 50 lines, or headers that
    // were all skipped, in conflict or failed.
    if (r.gravados == 0) {
        zv::mensagens().erro(QStringLiteral("Ocorreu um erro durante a importação!"));
    } else if (r.falhas == 0 && r.conflitos.isEmpty()) {
        // Headers skipped as already converted do not count against success: 7 written and 3
        // skipped still end here.
        zv::mensagens().informa(QStringLiteral("Importação ok!"));
    } else {
        QString texto = QStringLiteral("Importação concluída com pendências!\n\nPré-vendas gravadas: %1\nPré-vendas com erro: %2")
                            .arg(r.gravados)
                            .arg(r.falhas);
        // The conflicting numbers are listed so that the user can find them; failed ones appear
        // only as a count.
        if (!r.conflitos.isEmpty())
            texto += QStringLiteral("\nNúmeros já importados para outro cliente: ") + numeros(r.conflitos);
        zv::mensagens().avisa(texto);
    }
}

#include "moc_Importacao.cpp"
