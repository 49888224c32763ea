/*
 * Lists, edits and deletes the CEST codes of TB_CEST on top of the shared registry form, which
 * supplies the list, the edit status and the save and delete sequences. A row travels from the
 * query through CarregaCampos into the widgets, and linhaDaTela reads it back as a plain value.
 * The copy taken at loading stays in m_carregada, and a change is saved by handing over that copy
 * with the row now on the page. The SQL that writes lies behind the registry's rule functions, so
 * the code here deals with widgets, filters and messages.
 */
#include "fiscal/registros/CdCEST.h"

#include "fiscal/registros/RegrasRegistros.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace RC = zv::fiscal::registros;

TfrmCEST::TfrmCEST(QWidget* parent)
    : TFrmCdFiscal(parent)
{
    setObjectName(QStringLiteral("frmCEST"));
    setWindowTitle(QStringLiteral("Código Especificador da Substituição Tributária (CEST)"));
    CmbConsulta->addItems({QStringLiteral("CEST"), QStringLiteral("Descrição")});
    CmbConsulta->setCurrentIndex(1);
    edtConsulta->setMaxLength(35);
    edtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));

    EdtCEST = campoDados("EdtCEST", 7, QStringLiteral("Código CEST"));
    limitaAColuna(EdtCEST, QStringLiteral("TB_CEST"), QStringLiteral("CEST"));
    EdtCEST->setMinimumWidth(largura(EdtCEST, 9));
    MmoDescricao = new QPlainTextEdit(TBSheetMdCadastroDados);
    limitaAColuna(MmoDescricao, QStringLiteral("TB_CEST"), QStringLiteral("Descricao"));
    MmoDescricao->setObjectName(QStringLiteral("MmoDescricao"));
    MmoDescricao->setMinimumHeight(120);
    // The row's id lives in this hidden field: linhaDaTela, ValidaCampos and Salva read it from
    // here, so it has to be filled whenever a row is loaded.
    EdtIdCEST = campoDados("EdtIdCEST", 0);
    EdtIdCEST->hide();
    fixaCampo(EdtIdCEST);
    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCEST", QStringLiteral("CEST"), EdtCEST), 0, 0);
    g->addWidget(EdtCEST, 1, 0, Qt::AlignLeft);
    g->addWidget(rotuloDados("LblDescricao", QStringLiteral("Descrição"), MmoDescricao), 2, 0);
    g->addWidget(MmoDescricao, 3, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(4, 1);

    defineCampoChave(QStringLiteral("idCEST"));
    defineTitulos({QStringLiteral("idCEST"), QStringLiteral("CEST"), QStringLiteral("Descricao")});
    escondeColunas({QStringLiteral("idCEST")});
    // Adding, changing and deleting codes ask the registry's own rights.
    definePermissao(QStringLiteral("112"));
    listaAoCriar();
    HabilitaCampos(false);
}

void TfrmCEST::showEvent(QShowEvent* e)
{
    TFrmCdFiscal::showEvent(e);
    edtConsulta->setFocus();
}

// Field 0 of the combo searches the code, the other one the description. Both filters name their
// parameter "texto", and just the chosen one enters the SQL, so a single bind serves either case.
void TfrmCEST::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The code begins with the text; the description holds it anywhere.
    const auto filtro = campoFiltro == 0
                            ? zv::db::filtroTexto(QStringLiteral("CEST"), QStringLiteral("texto"), texto, zv::db::Busca::PadraoComecaCom)
                            : zv::db::filtroTexto(QStringLiteral("Descricao"), QStringLiteral("texto"), texto, zv::db::Busca::Contem);
    // The order follows the field searched. idCEST closes both orders, so rows with equal text
    // keep a fixed sequence between listings, and descriptions that tie put the rows without a
    // code first.
    consulta.prepara(QStringLiteral("SELECT idCEST, CEST, Descricao FROM TB_CEST WHERE %1 ORDER BY %2")
                         .arg(filtro.sql, campoFiltro == 0 ? QStringLiteral("CEST, idCEST") : QStringLiteral("zv_ordem(Descricao), CEST NULLS FIRST, idCEST")));
    filtro.vincula(consulta);
}

void TfrmCEST::CarregaCampos()
{
    EdtCEST->setText(texto(valorAtual(QStringLiteral("CEST"))));
    MmoDescricao->setPlainText(texto(valorAtual(QStringLiteral("Descricao"))));
    EdtIdCEST->setText(texto(valorAtual(QStringLiteral("idCEST"))));
    EdtCEST->selectAll();
    // Must stay after the three fields are filled: the copy is read back from the widgets, so
    // taken earlier it would hold the previous row and a change would be compared with the wrong
    // values.
    m_carregada.lida = m_carregada.mostrada = linhaDaTela();
}

// An empty id field converts to 0, so a page without a loaded row gives a line with id 0.
RC::LinhaCest TfrmCEST::linhaDaTela() const
{
    return {EdtIdCEST->text().toLongLong(), EdtCEST->text(), MmoDescricao->toPlainText()};
}

void TfrmCEST::LimpaCampos()
{
    TFrmCdFiscal::LimpaCampos();
    MmoDescricao->clear();
}

bool TfrmCEST::ValidaCampos()
{
    if (!TFrmCdFiscal::ValidaCampos())
        return false;
    // No two rows with one code, on a change too (the row itself apart).
    const qint64 proprio = Status == Novo ? 0 : EdtIdCEST->text().toLongLong();
    // A new row passes 0 as its own id. Row 12 saved with its code untouched passes 12, so it is
    // not refused as its own duplicate.
    if (RC::cestExiste(db(), EdtCEST->text(), proprio))
        return recusaCampo(EdtCEST, QStringLiteral("Código CEST já existe!"));
    return true;
}

QVariant TfrmCEST::Salva()
{
    const bool inclusao = Status == Novo;
    // The first function serves an insert and the second a change. The second ignores the id it
    // receives, since the loaded copy already carries it.
    return gravaNumerado(
        inclusao, inclusao ? 0 : EdtIdCEST->text().toLongLong(), EdtIdCEST,
        [this] { return RC::incluiCest(EdtCEST->text(), MmoDescricao->toPlainText()); },
        [this](qint64) {
            RC::alteraCest(m_carregada, linhaDaTela());
            return true;
        },
        {QStringLiteral("Não foi possível salvar este CEST!"), QStringLiteral("Não é possivel alterar os dados!")});
}

bool TfrmCEST::Exclui()
{
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    const qint64 id = valorAtual(QStringLiteral("idCEST")).toLongLong();
    const QString cest = texto(valorAtual(QStringLiteral("CEST")));
    const AvisoExclusao recusa{QStringLiteral("Não é possível excluir este CEST!")};
    // The id and code were read before the question is asked, so the deletion works on the row
    // that was current then. One notice fills both refusal places, so the user reads the same
    // words in either case.
    return excluiRegistro({QStringLiteral("Confirma a exclusão deste CEST?"), QStringLiteral("Código CEST excluído com sucesso!"), recusa,
                           recusa},
                          [&] { return RC::excluiCest(id, cest); }, EdtCEST);
}

#include "moc_CdCEST.cpp"
