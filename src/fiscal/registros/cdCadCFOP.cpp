/*
 * Runs the form for the CFOP table, whose rows are identified by cdCFOP together with cdSubCFOP,
 * the latter in a hidden field. Codes are formatted on leaving the field and again in
 * ValidaCampos, so Salva takes the text as it stands. CarregaCampos fills the widgets and then the
 * two halves of m_carregada: mostrada holds what the widgets show, lida the same with the stock
 * flag as stored. Salva passes both to alteraCfop and takes the key of a change from lida.
 * NovoRegistro resets that state for an insertion.
 */
#include "fiscal/registros/cdCadCFOP.h"

#include "fiscal/registros/RegrasRegistros.h"
#include "frame/forms/CampoColuna.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace RF = zv::fiscal::registros;

namespace {

QString cfopEmUsoTexto() { return QStringLiteral("CFOP não pode ser excluída pois existem registros relacionados a ele!"); }

// Typing in upper case, keeping the cursor where it was.
void maiusculasCfop(QLineEdit* e)
{
    // textEdited fires for the user's edits and not for setText, so the correction below does not
    // call this slot again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString maior = t.toUpper();
        if (maior != t) {
            // setText moves the cursor to the end; without restoring it, typing in the middle of a
            // word would jump after the first letter.
            const int pos = e->cursorPosition();
            e->setText(maior);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

TFrmCdCadastroCFOP::TFrmCdCadastroCFOP(QWidget* parent)
    : TFrmCdFiscal(parent)
{
    setObjectName(QStringLiteral("FrmCdCadastroCFOP"));
    setWindowTitle(QStringLiteral("Cadastro de Código Fiscal de Operação e Prestação - CFOP"));
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("CFOP"), QStringLiteral("Sub CFOP"), QStringLiteral("Descrição"),
                           QStringLiteral("Natureza da Operação")});
    CmbConsulta->setCurrentIndex(0);

    EdtCod = campoDados("EdtCod", 4, QStringLiteral("Código Fiscal de Operação"));
    limitaAColuna(EdtCod, QStringLiteral("CFOP"), QStringLiteral("cdCFOP"));
    EdtCod->setMinimumWidth(largura(EdtCod, 6));
    AplicaFiltro(EdtCod, Filtro::SoDigito);
    EdtSub = campoDados("EdtSub", 2);
    limitaAColuna(EdtSub, QStringLiteral("CFOP"), QStringLiteral("cdSubCFOP"));
    AplicaFiltro(EdtSub, Filtro::SoDigito);
    // Hidden but still in use: it is half of the key, filled by CarregaCampos and read by Salva.
    EdtSub->hide();
    EdtDescricao = campoDados("EdtDescricao", 120, QStringLiteral("Descrição do CFOP"));
    limitaAColuna(EdtDescricao, QStringLiteral("CFOP"), QStringLiteral("dsCFOP"));
    maiusculasCfop(EdtDescricao);
    EdtNatureza = campoDados("EdtNatureza", 60, QStringLiteral("Natureza da operação impressa na nota"));
    limitaAColuna(EdtNatureza, QStringLiteral("CFOP"), QStringLiteral("dsCFOP_Sai_na_Nota"));
    maiusculasCfop(EdtNatureza);
    ChkAlterarEstoque = new QCheckBox(QStringLiteral("Alterar estoque"), TBSheetMdCadastroDados);
    ChkAlterarEstoque->setObjectName(QStringLiteral("ChkAlterarEstoque"));
    for (QLineEdit* e : {EdtCod, EdtDescricao, EdtNatureza})
        MarcaObrigatorio(e);

    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCod", QStringLiteral("CFOP"), EdtCod), 0, 0);
    g->addWidget(EdtCod, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtSub, 1, 1, Qt::AlignLeft);
    g->addWidget(rotuloDados("LblDescricao", QStringLiteral("Descrição"), EdtDescricao), 2, 0, 1, 3);
    g->addWidget(EdtDescricao, 3, 0, 1, 3);
    g->addWidget(rotuloDados("LblNatureza", QStringLiteral("Natureza da Operação"), EdtNatureza), 4, 0, 1, 3);
    g->addWidget(EdtNatureza, 5, 0, 1, 3, Qt::AlignLeft);
    g->addWidget(ChkAlterarEstoque, 6, 0, 1, 3);
    g->setColumnStretch(2, 1);
    g->setRowStretch(7, 1);

    aoSair(EdtCod, [this] {
        if (!EdtCod->text().isEmpty())
            EdtCod->setText(RF::formataCfop(EdtCod->text()));
    });
    connect(EdtDescricao, &QLineEdit::editingFinished, this, [this] { EdtDescricao->setText(EdtDescricao->text().trimmed()); });

    defineCampoChave(QStringLiteral("cdCFOP"));
    defineTitulos({QStringLiteral("CFOP"), QStringLiteral("Sub CFOP"), QStringLiteral("Descrição"),
                   QStringLiteral("Natureza da Operação"), QStringLiteral("Baixar Estoque")});
    // CarregaCampos still reads both columns, the first as part of the key and the second for the
    // flag before COALESCE replaces a null.
    escondeColunas({QStringLiteral("cdSubCFOP"), QStringLiteral("FL_AlterarEstoque")});
    definePermissao(QStringLiteral("113"));
    // The code and sub-code are the key: a change keeps them.
    defineChave({EdtCod, EdtSub}, EdtCod, EdtDescricao);
    // A CFOP that a launch carries is not offered for deletion.
    recusaExclusaoEmUso(
        QStringLiteral("113"), [this] { return RF::cfopEmUso(db(), texto(valorAtual(QStringLiteral("cdCFOP")))); },
        cfopEmUsoTexto());
    HabilitaCampos(false);
}

// Acts only while the list tab is in front, so returning to the window does not disturb a record
// on the data tab. QLineEdit signals textChanged only when the text differs, hence the direct
// AtualizaConsulta when the box already holds the single space. MontaConsulta trims that space
// away before filtering.
void TFrmCdCadastroCFOP::FormActivate()
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroConsulta)
        return;
    if (edtConsulta->text() == QLatin1String(" "))
        AtualizaConsulta();
    else
        edtConsulta->setText(QStringLiteral(" "));
    edtConsulta->setFocus();
}

void TFrmCdCadastroCFOP::Help1Click() { AbreAjuda(13); }

void TFrmCdCadastroCFOP::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // Indexed by campoFiltro, so it follows the order of the items in CmbConsulta. The null entry
    // stands for the unfiltered list and is not read, because filtra lets only 1 to 4 through.
    static const char* const colunas[] = {nullptr, "cdCFOP", "cdSubCFOP", "dsCFOP", "dsCFOP_Sai_na_Nota"};
    // A null stock flag counts as 1 in BaixarEstoque. The raw column comes along so that
    // CarregaCampos can keep the null.
    QString sql = QStringLiteral("SELECT cdCFOP, cdSubCFOP, dsCFOP, dsCFOP_Sai_na_Nota, COALESCE(FL_AlterarEstoque, 1) AS "
                                 "BaixarEstoque, FL_AlterarEstoque FROM CFOP ");
    const bool filtra = campoFiltro >= 1 && campoFiltro <= 4;
    zv::db::FiltroTexto filtro;
    if (filtra) {
        const QString coluna = QString::fromLatin1(colunas[campoFiltro]);
        filtro = zv::db::filtroTexto(coluna, QStringLiteral("texto"), texto.trimmed(), zv::db::Busca::PadraoComecaCom);
        // A description orders by its key, as names do.
        const bool descricao = coluna.startsWith(QLatin1String("ds"));
        // Field 3 gives ORDER BY zv_ordem(dsCFOP), cdCFOP, while field 2 gives ORDER BY cdSubCFOP,
        // cdCFOP.
        sql += QStringLiteral("WHERE %1 ORDER BY %2").arg(filtro.sql, descricao ? QStringLiteral("zv_ordem(%1), cdCFOP").arg(coluna)
                                                                                 : coluna + QStringLiteral(", cdCFOP"));
    } else {
        sql += QStringLiteral("ORDER BY cdCFOP");
    }
    consulta.prepara(sql);
    if (filtra)
        filtro.vincula(consulta);
}

void TFrmCdCadastroCFOP::CarregaCampos()
{
    EdtCod->setText(texto(valorAtual(QStringLiteral("cdCFOP"))));
    EdtSub->setText(texto(valorAtual(QStringLiteral("cdSubCFOP"))));
    EdtDescricao->setText(texto(valorAtual(QStringLiteral("dsCFOP"))));
    EdtNatureza->setText(texto(valorAtual(QStringLiteral("dsCFOP_Sai_na_Nota"))));
    ChkAlterarEstoque->setChecked(valorAtual(QStringLiteral("BaixarEstoque")).toInt() != 0);
    m_carregada.mostrada = linhaDaTela();
    m_carregada.lida = m_carregada.mostrada;
    // The stored flag replaces the one taken from the check box. For a null flag the box is
    // ticked, mostrada holds 1 and lida holds the null, so the pair records both what was shown
    // and what was read.
    m_carregada.lida.alteraEstoque = valorAtual(QStringLiteral("FL_AlterarEstoque"));
}

RF::LinhaCfop TFrmCdCadastroCFOP::linhaDaTela() const
{
    return {EdtCod->text(), EdtSub->text(), EdtDescricao->text(), EdtNatureza->text(), ChkAlterarEstoque->isChecked() ? 1 : 0};
}

void TFrmCdCadastroCFOP::NovoRegistro()
{
    m_carregada = {};
    ChkAlterarEstoque->setChecked(true);
    EdtCod->setFocus();
}

// Formats the code of a new record again, so that saving does not depend on the field having been
// left; an existing code stays as loaded. Trimming comes before the base check, so a description
// of blanks reaches it as empty.
bool TFrmCdCadastroCFOP::ValidaCampos()
{
    if (Status == Novo && !EdtCod->text().isEmpty())
        EdtCod->setText(RF::formataCfop(EdtCod->text()));
    EdtDescricao->setText(EdtDescricao->text().trimmed());
    return TFrmCdFiscal::ValidaCampos();
}

QVariant TFrmCdCadastroCFOP::Salva()
{
    const bool inclusao = Status == Novo;
    const QString codigo = inclusao ? EdtCod->text() : m_carregada.lida.cdCFOP;
    const QString sub = inclusao ? EdtSub->text() : m_carregada.lida.cdSubCFOP;
    const bool gravou = gravaRegistro(
        inclusao, [&] { RF::incluiCfop(codigo, sub, EdtDescricao->text(), EdtNatureza->text(), ChkAlterarEstoque->isChecked()); },
        [&] {
            RF::alteraCfop(m_carregada, linhaDaTela());
            return true;
        },
        {QStringLiteral("Inclusão Cancelada"), QStringLiteral("Não é possivel alterar !")});
    return gravou ? QVariant(codigo) : QVariant();
}

bool TFrmCdCadastroCFOP::Exclui()
{
    // Both key parts go to the delete, because rows may share a cdCFOP and differ in the sub-code.
    const QString codigo = texto(valorAtual(QStringLiteral("cdCFOP")));
    const QString sub = texto(valorAtual(QStringLiteral("cdSubCFOP")));
    return excluiRegistro({QStringLiteral("Confirma a exclusão deste CFOP?"), QStringLiteral("CFOP excluído com sucesso!"),
                           {cfopEmUsoTexto()}, {QStringLiteral("Você não pode excluir este CFOP!"), true}},
                          [&] { return RF::excluiCfop(codigo, sub); }, EdtCod);
}

#include "moc_cdCadCFOP.cpp"
