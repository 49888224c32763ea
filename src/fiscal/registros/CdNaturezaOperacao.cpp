/*
 * Keeps the operation natures: a list filtered by code or description and by type, and a page to
 * add, change or delete one. The form builds the list query itself, while inserts, changes and
 * deletions go through TNegNaturezaOperacao inside a transaction opened here. CarregaCampos fills
 * the page and keeps a copy in m_carregada, which Salva later passes along with the edited values
 * so the store can tell what changed. The type group uses index -1 for no choice, and ValidaCampos
 * stops such a page before it is saved.
 */
#include "fiscal/registros/CdNaturezaOperacao.h"

#include "fiscal/registros/DaoNaturezaOperacao.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

TFrmCdNaturezaOperacao::TFrmCdNaturezaOperacao(QWidget* parent)
    : TFrmCdFiscal(parent)
{
    setObjectName(QStringLiteral("FrmCdNaturezaOperacao"));
    setWindowTitle(QStringLiteral("Cadastro de Natureza da Operação"));
    CmbConsulta->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    CmbConsulta->setCurrentIndex(1);
    RgTipoFiltro = new TGrupoOpcoes(QStringLiteral("RgTipoFiltro"), QStringLiteral("Tipo"),
                                    {QStringLiteral("Todos"), QStringLiteral("Saída"), QStringLiteral("Entrada")}, PnlMdConsulta);
    RgTipoFiltro->setItemIndex(0);
    // The cast is unchecked, so it holds only while the search panel is laid out by a QGridLayout.
    // The group takes column 2 and spans both rows.
    static_cast<QGridLayout*>(PnlMdConsulta->layout())->addWidget(RgTipoFiltro, 0, 2, 2, 1);
    connect(RgTipoFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { AtualizaConsulta(); }));

    EdtCd = campoDados("EdtCd", 10, QStringLiteral("Código da Natureza"));
    EdtCd->setMinimumWidth(largura(EdtCd, 8));
    fixaCampo(EdtCd);
    pintaCampoCalculado(EdtCd);
    EdtDsNatureza = campoDados("EdtDsNatureza", 55, QStringLiteral("Descrição da Natureza da Operação"));
    limitaAColuna(EdtDsNatureza, QStringLiteral("TB_NaturezaOperacao"), QStringLiteral("dsNatOperacao"));
    MarcaObrigatorio(EdtDsNatureza);
    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QStringLiteral("Tipo"), {QStringLiteral("Saída"), QStringLiteral("Entrada")},
                              TBSheetMdCadastroDados, Qt::Horizontal, 2);
    // No type is preselected, so the user has to pick one; ValidaCampos refuses -1.
    RgTipo->setItemIndex(-1);
    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCd", QStringLiteral("Código"), EdtCd), 0, 0);
    g->addWidget(rotuloDados("LblDsNatureza", QStringLiteral("Descrição da Natureza da Operação"), EdtDsNatureza), 0, 1);
    g->addWidget(EdtCd, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtDsNatureza, 1, 1, Qt::AlignLeft);
    g->addWidget(RgTipo, 2, 0, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);

    defineCampoChave(QStringLiteral("id_NatOperacao"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Descrição da Natureza da Operação"), QStringLiteral("Tipo")});
    escondeColunas({QStringLiteral("itTipo")});
    definePermissao(QStringLiteral("838"));
    HabilitaCampos(false);
}

void TFrmCdNaturezaOperacao::FormActivate()
{
    if (!voltaParaLista())
        return;
    // QLineEdit signals a text change only when the text differs. With "%" already in the box,
    // setting it again would refresh nothing, so the listing is asked for directly.
    if (edtConsulta->text() == QLatin1String("%"))
        AtualizaConsulta();
    else
        edtConsulta->setText(QStringLiteral("%"));
    edtConsulta->setFocus();
}

void TFrmCdNaturezaOperacao::CmbConsultaClick()
{
    // A code is typed whole; a description matches from its start.
    const QSignalBlocker quieto(edtConsulta);
    // The box stays silent until the method returns, the base call included, so swapping the text
    // does not start a listing of its own. The text is set first so that the base call finds the
    // one that suits the new field.
    edtConsulta->setText(CmbConsulta->currentIndex() == 0 ? QString() : QStringLiteral("%"));
    TFrmCdFiscal::CmbConsultaClick();
}

void TFrmCdNaturezaOperacao::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The always-true condition lets each filter be appended with AND, whichever others are
    // present. Code "12" with the type group on Entrada gives "AND id_NatOperacao = :cod AND
    // itTipo = 1".
    QString sql = QStringLiteral("SELECT id_NatOperacao, dsNatOperacao, itTipo FROM TB_NaturezaOperacao WHERE 1 = 1 ");
    bool porCodigo = false;
    bool porDescricao = false;
    int codigo = 0;
    const auto descricao = zv::db::filtroTexto(QStringLiteral("dsNatOperacao"), QStringLiteral("descricao"), texto,
                                               zv::db::Busca::PadraoComecaCom);
    // An empty text adds no condition, so the list is then narrowed by the type group alone.
    if (!texto.isEmpty()) {
        if (campoFiltro == 0) {
            bool ok = false;
            codigo = texto.trimmed().toInt(&ok);
            // A code that is not a number lists nothing.
            sql += ok ? QStringLiteral("AND id_NatOperacao = :cod ") : QStringLiteral("AND 1 = 0 ");
            porCodigo = ok;
        } else {
            sql += QStringLiteral("AND ") + descricao.sql + QLatin1Char(' ');
            porDescricao = true;
        }
    }
    if (RgTipoFiltro->ItemIndex() == 1)
        sql += QStringLiteral("AND itTipo = 0 ");
    else if (RgTipoFiltro->ItemIndex() == 2)
        sql += QStringLiteral("AND itTipo = 1 ");
    sql += QStringLiteral("ORDER BY zv_ordem(dsNatOperacao), id_NatOperacao");
    consulta.prepara(sql);
    // A parameter is bound only if its placeholder went into the SQL. The flags record that: text
    // "abc" searched as a code leaves both false and nothing to bind.
    if (porCodigo)
        consulta.param(QStringLiteral("cod"), codigo);
    if (porDescricao)
        descricao.vincula(consulta);
}

void TFrmCdNaturezaOperacao::CarregaCampos()
{
    EdtCd->setText(texto(valorAtual(QStringLiteral("id_NatOperacao"))));
    EdtDsNatureza->setText(texto(valorAtual(QStringLiteral("dsNatOperacao"))));
    const QVariant tipo = valorAtual(QStringLiteral("itTipo"));
    // On the data page the index is the stored type itself, 0 for Saída and 1 for Entrada, unlike
    // the search group. A null type shows as no choice.
    RgTipo->setItemIndex(tipo.isNull() ? -1 : tipo.toInt());
    // Taken once the widgets hold the new row, since naturezaDaTela reads them.
    m_carregada = naturezaDaTela();
}

// An empty code field gives code 0, and an unanswered type group gives type -1.
TNaturezaOperacao TFrmCdNaturezaOperacao::naturezaDaTela() const
{
    TNaturezaOperacao n;
    n.setidNatOperacao(EdtCd->text().toInt());
    n.setdsNatOperacao(EdtDsNatureza->text());
    n.setitTipo(RgTipo->ItemIndex());
    return n;
}

void TFrmCdNaturezaOperacao::NovoRegistro()
{
    // For display only: the insert does not send this code. If 8 is proposed and another station
    // takes it first, Salva replaces it with the code the insert returned.
    EdtCd->setText(QString::number(TNegNaturezaOperacao::ProximoCodigo()));
    EdtDsNatureza->setFocus();
}

bool TFrmCdNaturezaOperacao::ValidaCampos()
{
    // Trimmed before the base check, so a description of blanks alone reaches it as empty, and
    // written back so that the trimmed text is what gets saved.
    EdtDsNatureza->setText(EdtDsNatureza->text().trimmed());
    if (!TFrmCdFiscal::ValidaCampos())
        return false;
    if (RgTipo->ItemIndex() < 0) {
        zv::mensagens().avisa(MensagemCampoObrigatorio(RgTipo));
        RgTipo->setFocus();
        return false;
    }
    return true;
}

// Answers the row's code on success and an invalid QVariant on failure, which is how the caller
// can tell the two apart.
QVariant TFrmCdNaturezaOperacao::Salva()
{
    const bool inclusao = Status == Novo;
    const TNaturezaOperacao n = naturezaDaTela();
    int codigo = 0;
    try {
        // Declared inside the try so that it is already destroyed when the catch block runs: a
        // message waiting for the user does not keep the transaction open. An exception also skips
        // the confirmation.
        zv::db::Transacao t(db());
        if (inclusao) {
            codigo = TNegNaturezaOperacao::SalvaNaturezaOperacao(t, n);
        } else {
            // The code comes from the loaded copy, which also identifies the row to the store, and
            // not from the text on the page.
            codigo = m_carregada.idNatOperacao();
            TNegNaturezaOperacao::AlteraNaturezaOperacao(t, m_carregada, n);
        }
        t.confirma();
    } catch (const std::exception& e) {
        // An outdated copy or a lost connection leaves here, without the general message, the
        // cancelling and the new listing below.
        if (trataCopiaVencida(e) || conexaoPerdida())
            return {};
        zv::mensagens().avisa((inclusao ? QStringLiteral("Erro ao salvar. Motivo: ") : QStringLiteral("Erro ao alterar. Motivo: "))
                              + zv::mensagemDe(e));
        // After any other failure the edit is abandoned and the list read again, so the user goes
        // on from what the database holds.
        BtnMdCancelarClick();
        AtualizaConsulta();
        return {};
    }
    EdtCd->setText(QString::number(codigo));
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return codigo;
}

bool TFrmCdNaturezaOperacao::Exclui()
{
    const int codigo = valorAtual(QStringLiteral("id_NatOperacao")).toInt();
    namespace R = zv::fiscal::registros;
    const AvisoExclusao recusa{QStringLiteral("Você não pode excluir esta natureza de operação!"), true};
    return excluiRegistro({QStringLiteral("Confirma a exclusão desta natureza de operação?"),
                           QStringLiteral("Natureza de operação excluída com sucesso!"), recusa, recusa},
                          [&] {
                              zv::db::Transacao t(db());
                              const bool excluiu = TNegNaturezaOperacao::DeletaNaturezaOperacao(t, codigo);
                              t.confirma();
                              // No row deleted is reported as not found, which keeps it apart from
                              // a successful deletion.
                              return excluiu ? R::Exclusao::Excluido : R::Exclusao::NaoEncontrado;
                          });
}

#include "moc_CdNaturezaOperacao.cpp"
