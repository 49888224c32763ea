/*
 * Edits product groups: a list page with a filter, a data page for one record, and a second grid
 * that follows the list's current row with that group's subgroups. MontaConsulta feeds the list,
 * CarregaCampos copies its current row into the boxes and keeps two snapshots, and Salva hands
 * those snapshots plus the boxes' present content to TDAOGrupo, which writes the change. Writes
 * run inside a Transacao and count only after confirma. Apart from editing, BtnAplicaFatorClick
 * reprices a saved group's products with the factor in the box.
 */
#include "people/parametros/CdGrupo.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "people/parametros/CamposParametros.h"
#include "people/parametros/RelGrupo.h"
#include "domain/classificacao/DAOGrupo.h"
#include "domain/produtos/DAOProduto.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

using zv::cadastros::duasCasas;
using zv::cadastros::numeroDe;
using zv::db::Consulta;

// Builds the page in dependency order: boxes first, then the labels and layout that refer to them,
// then visibility, the subgroup grid and the list settings. The closing HabilitaCampos call
// touches EdtFator, so every box has to exist by then.
TFrmCdGrupo::TFrmCdGrupo(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdGrupo"));
    setWindowTitle(QStringLiteral("Cadastro de grupo de produtos"));
    QWidget* d = TBSheetMdCadastroDados;

    EdtCodgrup = new QLineEdit(d);
    EdtCodgrup->setObjectName(QStringLiteral("EdtCodgrup"));
    // With click focus only, Tab passes over the code: the user does not choose it, NovoRegistro
    // proposes it and Salva puts the final one here.
    fixaCampo(EdtCodgrup, Qt::ClickFocus);
    EdtCodgrup->setMaximumWidth(80);
    EdtGrupo = new QLineEdit(d);
    EdtGrupo->setObjectName(QStringLiteral("EdtGrupo"));
    limitaAColuna(EdtGrupo, QStringLiteral("Grupo"), QStringLiteral("nmGrupo"));
    EdtGrupo->setMaximumWidth(220);
    AplicaFiltro(EdtGrupo, Filtro::BloqueiaBarra);
    zv::cadastros::aparaAoSair(EdtGrupo);
    // Builds one rate box, starting at "0,00", required and tied to its column of Grupo with two
    // decimals. The pairs matter: vlComissao is the cash rate, vlComissao1 the instalment rate and
    // vlComissao2 the card rate. MontaConsulta, CarregaCampos and grupoDaTela repeat the same
    // pairing, so a swap has to be made in all of them.
    const auto taxa = [d](const char* nome, const char* coluna) {
        auto* e = new QLineEdit(QStringLiteral("0,00"), d);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(90);
        zv::cadastros::campoValor(e);
        ligaNumeroAColuna(e, TipoNumero::Taxa, QStringLiteral("Grupo"), QString::fromLatin1(coluna), 2);
        MarcaObrigatorio(e);
        return e;
    };
    EdtComissao = taxa("EdtComissao", "vlComissao");
    EdtComParc = taxa("EdtComParc", "vlComissao1");
    EdtComCartao = taxa("EdtComCartao", "vlComissao2");
    MarcaObrigatorio(EdtCodgrup);
    MarcaObrigatorio(EdtGrupo);
    CkbLote = new QCheckBox(QStringLiteral("Solicitar lote e a validade durante a emissão da NF-e"), d);
    CkbLote->setObjectName(QStringLiteral("CkbLote"));
    chkbxVORNComanda = new QCheckBox(QStringLiteral("Listar no aplicativo VORN Comanda"), d);
    chkbxVORNComanda->setObjectName(QStringLiteral("chkbxVORNComanda"));
    chkbxAtivoApp = new QCheckBox(QStringLiteral("Vender pelo aplicativo"), d);
    chkbxAtivoApp->setObjectName(QStringLiteral("chkbxAtivoApp"));

    GBFator = new QGroupBox(QStringLiteral("Fator multiplicador para cálculo dos preços dos produtos"), d);
    GBFator->setObjectName(QStringLiteral("GBFator"));
    EdtFator = new QLineEdit(GBFator);
    EdtFator->setObjectName(QStringLiteral("EdtFator"));
    EdtFator->setMaximumWidth(90);
    zv::cadastros::campoValor(EdtFator);
    ligaNumeroAColuna(EdtFator, TipoNumero::Taxa, QStringLiteral("Grupo"), QStringLiteral("vlFator"), 2);
    BtnAplicaFator = new QPushButton(QStringLiteral("Aplicar Fator Multiplicador"), GBFator);
    BtnAplicaFator->setObjectName(QStringLiteral("BtnAplicaFator"));
    auto* fator = new QHBoxLayout(GBFator);
    fator->addWidget(RotuloCampo(GBFator, "LblFator", QStringLiteral("Fator"), EdtFator));
    fator->addWidget(EdtFator);
    fator->addWidget(BtnAplicaFator);
    fator->addStretch(1);
    connect(BtnAplicaFator, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnAplicaFatorClick(); }));

    // These labels are kept as members, unlike the ones made in place below, because they are
    // hidden together with their boxes when the group's rates are not used.
    LblComissao = RotuloCampo(d, "LblComissao", QStringLiteral("Comissão a vista %"), EdtComissao);
    LblComParc = RotuloCampo(d, "LblComParc", QStringLiteral("Comissão a prazo %"), EdtComParc);
    LblComCartao = RotuloCampo(d, "LblComCartao", QStringLiteral("Comissão cartão %"), EdtComCartao);
    auto* g = new QGridLayout(d);
    g->addWidget(RotuloCampo(d, "LblCodgrup", QStringLiteral("Código"), EdtCodgrup), 0, 0);
    g->addWidget(EdtCodgrup, 0, 1);
    g->addWidget(RotuloCampo(d, "LblGrupo", QStringLiteral("Grupo"), EdtGrupo), 1, 0);
    g->addWidget(EdtGrupo, 1, 1, 1, 2);
    g->addWidget(LblComissao, 2, 0);
    g->addWidget(EdtComissao, 2, 1);
    g->addWidget(LblComParc, 3, 0);
    g->addWidget(EdtComParc, 3, 1);
    g->addWidget(LblComCartao, 4, 0);
    g->addWidget(EdtComCartao, 4, 1);
    g->addWidget(CkbLote, 5, 0, 1, 3);
    g->addWidget(chkbxVORNComanda, 6, 0, 1, 3);
    g->addWidget(chkbxAtivoApp, 7, 0, 1, 3);
    g->addWidget(GBFator, 8, 0, 1, 3);
    // Row 9 stays empty and takes the spare height, which keeps the rows above together at the
    // top. A new row needs this index moved down.
    g->setRowStretch(9, 1);
    g->setColumnStretch(2, 1);
    // The tab chain begins at the name. Qt skips hidden widgets when tabbing, so the parts hidden
    // below need no chain of their own.
    setTabOrder(EdtGrupo, EdtComissao);
    setTabOrder(EdtComissao, EdtComParc);
    setTabOrder(EdtComParc, EdtComCartao);
    setTabOrder(EdtComCartao, CkbLote);
    setTabOrder(CkbLote, chkbxVORNComanda);
    setTabOrder(chkbxVORNComanda, chkbxAtivoApp);
    setTabOrder(chkbxAtivoApp, EdtFator);
    setTabOrder(EdtFator, BtnAplicaFator);

    // Per-installation and per-store parts of the page.
    CkbLote->setVisible(zv::cadastros::instalacaoListada(QStringLiteral("GrupoLote")));
    // Hiding a part does not take it out of the record: CarregaCampos still fills the hidden boxes
    // and grupoDaTela still reads them, so a setting not shown here goes through a save with the
    // value it had.
    GBFator->setVisible(zv::cadastros::instalacaoListada(QStringLiteral("GrupoFator")));
    chkbxVORNComanda->setVisible(EstadoLogin().UsaVornDelivery);
    // Commissions by manufacturer: the group's rates are not used, so not shown.
    if (EstadoLogin().padraoComissao == QLatin1String("1"))
        for (QWidget* w : std::initializer_list<QWidget*>{LblComissao, EdtComissao, LblComParc, EdtComParc, LblComCartao, EdtComCartao})
            w->setVisible(false);

    // The subgroups of the group under the cursor, below the list.
    ADOQrySubGrupo = new QSqlQueryModel(this);
    ADOQrySubGrupo->setObjectName(QStringLiteral("ADOQrySubGrupo"));
    DBGrid2 = new QTableView(TBSheetMdCadastroConsulta);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(ADOQrySubGrupo);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->verticalHeader()->hide();
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setMaximumHeight(140);
    // The cast gives null when the list page has another kind of layout; the grid then stays a
    // child of the page without being placed by a layout.
    if (auto* lista = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout()))
        lista->addWidget(DBGrid2);
    // The connection belongs to the selection model the grid has now. Giving DBGrid1 another model
    // later would create a new selection model, and the subgroups would stop following the cursor.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, zv::guardado(this, [this] { listaSubgrupos(); }));
    // The hidden columns come last: no stretching of the last one.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // Repeated at each model reset, since a new query may rebuild the columns. Columns 0 to 4 are
    // the titled ones; 5 to 8 (dsLote, vlFator, dsAtivoVORNComanda, AtivoApp) are in the query
    // only so that CarregaCampos can read them.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, c >= 5);
    });

    // The report prints the groups of the list's filter: no print options of its own.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    // The positions are the filter numbers tested in MontaConsulta and handed to TRelgrupo: 0 has
    // no parameter, 1 is the code, 2 the name. Reordering the items changes what is searched.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Codigo"), QStringLiteral("Grupo")});
    CmbConsulta->setCurrentIndex(1);
    // This is the alias given to cdGrupo in MontaConsulta, not the column's own name.
    defineCampoChave(QStringLiteral("Codigo"));
    defineTitulos({QStringLiteral("Codigo"), QStringLiteral("Grupo"), QStringLiteral("Comissao"), QStringLiteral("Com. Prazo"),
                   QStringLiteral("Com. Cartão")});
    // BtnAplicaFatorClick checks the same right number by itself, as it does not pass through the
    // base's change button.
    definePermissao(QStringLiteral("101"));
    HabilitaCampos(false);
}

void TFrmCdGrupo::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // The text is set before AtualizaConsulta, so that the first list is already made with it.
    edtConsulta->setText(QStringLiteral("%"));
    AtualizaConsulta();
    edtConsulta->setFocus();
}

void TFrmCdGrupo::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    AbreAjuda(2);
}

void TFrmCdGrupo::FormActivate()
{
    voltaALista(QStringLiteral("%"));
}

// The filter clause comes from the report's class, so the list and the print select groups by one
// rule. The aliases are the field names valorAtual asks for elsewhere: "Prazo" is vlComissao1 and
// "Cartao" is vlComissao2. Renaming one here breaks CarregaCampos.
void TFrmCdGrupo::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    consulta.prepara(QStringLiteral("SELECT cdGrupo AS Codigo, nmGrupo AS Grupo, vlComissao AS Comissao, vlComissao1 AS Prazo, "
                                    "vlComissao2 AS Cartao, dsLote, vlFator, dsAtivoVORNComanda, AtivoApp FROM Grupo ")
                     + TRelgrupo::clausulaFiltro(campoFiltro, QString()));
    if (campoFiltro == 1 || campoFiltro == 2)
        consulta.param(QStringLiteral("parametro"), zv::cadastros::textoFiltro(texto));
}

// Runs on each change of the list's current row. A missing code turns into 0 through toInt, so the
// grid then shows whatever subgroups are stored under group 0, normally an empty list.
void TFrmCdGrupo::listaSubgrupos()
{
    Consulta c(db(), QStringLiteral("SELECT cdSubGrupo, nmSubGrupo FROM SubGrupo WHERE cdGrupo = :codigo ORDER BY cdSubGrupo"));
    c.param(QStringLiteral("codigo"), valorAtual(QStringLiteral("Codigo")).toInt()).executa();
    // The model takes over the executed query, hence the move; the Consulta must not be used after
    // it.
    ADOQrySubGrupo->setQuery(std::move(c.query()));
    // QSqlQueryModel loads a long result in blocks as the view scrolls. Fetching to the end here
    // makes the row count complete at once.
    while (ADOQrySubGrupo->canFetchMore())
        ADOQrySubGrupo->fetchMore();
    // Titles come after the query because the model refuses header data for columns it does not
    // have yet, as on the first call.
    ADOQrySubGrupo->setHeaderData(0, Qt::Horizontal, QStringLiteral("Código"));
    ADOQrySubGrupo->setHeaderData(1, Qt::Horizontal, QStringLiteral("Subgrupo(s) do grupo selecionado acima"));
}

// Fills the boxes and then takes the two snapshots Salva needs. The order is essential: m_mostrado
// is read back from the boxes, so they must all be filled before it.
void TFrmCdGrupo::CarregaCampos()
{
    EdtCodgrup->setText(valorAtual(QStringLiteral("Codigo")).toString());
    EdtGrupo->setText(valorAtual(QStringLiteral("Grupo")).toString());
    EdtComissao->setText(duasCasas(valorAtual(QStringLiteral("Comissao")).toDouble()));
    EdtComParc->setText(duasCasas(valorAtual(QStringLiteral("Prazo")).toDouble()));
    EdtComCartao->setText(duasCasas(valorAtual(QStringLiteral("Cartao")).toDouble()));
    EdtFator->setText(duasCasas(valorAtual(QStringLiteral("vlFator")).toDouble()));
    // Only "S" checks the box; "N", NULL or anything else leaves it clear, and grupoDaTela gives
    // "N" for a clear box.
    CkbLote->setChecked(valorAtual(QStringLiteral("dsLote")).toString() == QLatin1String("S"));
    chkbxVORNComanda->setChecked(valorAtual(QStringLiteral("dsAtivoVORNComanda")).toInt() != 0);
    chkbxAtivoApp->setChecked(valorAtual(QStringLiteral("AtivoApp")).toInt() != 0);
    // Two snapshots are needed because the boxes round. A stored rate of 2.341 is shown as "2,34":
    // m_lido keeps 2.341, m_mostrado 2.34. If the user leaves the box alone, it still equals
    // m_mostrado, so the rounding is not taken for a change, while m_lido still tells what the
    // list read.
    m_mostrado = grupoDaTela();
    // The copy supplies the code and the three check box values; the text and number fields are
    // then replaced with the list's own values.
    m_lido = m_mostrado;
    m_lido.nmGrupo = valorAtual(QStringLiteral("Grupo")).toString();
    m_lido.vlComissao = valorAtual(QStringLiteral("Comissao")).toDouble();
    m_lido.vlComissao1 = valorAtual(QStringLiteral("Prazo")).toDouble();
    m_lido.vlComissao2 = valorAtual(QStringLiteral("Cartao")).toDouble();
    m_lido.vlFator = valorAtual(QStringLiteral("vlFator")).toDouble();
}

// Used both for the snapshot in CarregaCampos and for the values in Salva. Both sides go through
// the same trimming and number conversion, so an untouched box compares equal. An empty code box
// gives cdGrupo 0.
TDadosGrupo TFrmCdGrupo::grupoDaTela() const
{
    TDadosGrupo g;
    g.cdGrupo = EdtCodgrup->text().toLongLong();
    g.nmGrupo = EdtGrupo->text().trimmed();
    g.vlComissao = numeroDe(EdtComissao->text());
    g.vlComissao1 = numeroDe(EdtComParc->text());
    g.vlComissao2 = numeroDe(EdtComCartao->text());
    g.dsLote = CkbLote->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    g.vlFator = numeroDe(EdtFator->text());
    g.dsAtivoVORNComanda = chkbxVORNComanda->isChecked();
    g.AtivoApp = chkbxAtivoApp->isChecked();
    return g;
}

void TFrmCdGrupo::NovoRegistro()
{
    for (QLineEdit* e : {EdtComissao, EdtComParc, EdtComCartao})
        e->setText(QStringLiteral("0,00"));
    // Only a proposal: the code is not reserved, and the one Insere returns on saving replaces it.
    EdtCodgrup->setText(QString::number(TDAOGrupo::proximoCodigo(db())));
    EdtGrupo->setFocus();
}

// The base goes first, because it sets the state of the boxes; the factor is then unlocked
// whatever that state is.
void TFrmCdGrupo::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    // The factor is applied from the browsing state too.
    travaTexto(EdtFator, false);
}

bool TFrmCdGrupo::ValidaCampos()
{
    // A new group goes through the base's check, which is where the boxes marked with
    // MarcaObrigatorio count. A change is tested here for its name alone.
    if (Status == Novo)
        return TFrmMdCadastro::ValidaCampos();
    // A change keeps the name: it is what names the group in every list, print and filter.
    if (EdtGrupo->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(MensagemCampoObrigatorio(EdtGrupo));
        EdtGrupo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Returns the group's code, the list's key value, or an empty QVariant when nothing was saved.
// Inserting and changing share one transaction and one event call, and differ in the DAO call and
// the messages.
QVariant TFrmCdGrupo::Salva()
{
    // Kept from the start, so that the messages after the transaction do not depend on Status,
    // which may have moved on by then.
    const bool inclusao = Status == Novo;
    qint64 codigo = EdtCodgrup->text().toLongLong();
    try {
        zv::db::Transacao t(db());
        // The code is taken again inside the transaction: another group may have been saved meanwhile.
        const TDadosGrupo g = grupoDaTela();
        if (inclusao) {
            // The code returned may differ from the proposed one, so the box, the event row and
            // the return value all take it from here.
            codigo = TDAOGrupo::Insere(t, g);
            EdtCodgrup->setText(QString::number(codigo));
        } else {
            // Only what the user changed is written, refused when another station changed or deleted it.
            TDAOGrupo::Altera(t, m_lido, m_mostrado, g,
                              QStringLiteral("o grupo %1 - %2").arg(codigo).arg(m_lido.nmGrupo.trimmed()));
        }
        // Written before confirma: should the event fail with an exception, the group is not
        // confirmed either.
        GravaEvento(inclusao ? QStringLiteral("Cadastro de grupo") : QStringLiteral("Alteração de grupo"), QString::number(codigo),
                    QStringLiteral("7"));
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Passed on untouched, so that a stale copy is not reported by the general handler below,
        // which cancels the edit.
        throw;
    } catch (const std::exception& e) {
        if (inclusao) {
            RegistraErro(QStringLiteral("TFrmCdGrupo.BtnMdSalvarClick"), zv::detalheDe(e));
            zv::mensagens().avisa(QStringLiteral("Inclusão Cancelada"));
        } else {
            zv::mensagens().informa(QStringLiteral("Não é possivel Alterar !"));
        }
        BtnMdCancelarClick();
        return {};
    }
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return codigo;
}

void TFrmCdGrupo::BtnMdExcluirClick()
{
    // Cleared before each attempt. Exclui sets it once the user says yes, so a refusal for linked
    // products or a "no" leaves the list and the cursor where they were.
    m_excluiu = false;
    TFrmMdCadastro::BtnMdExcluirClick();
    // After a confirmed delete, done or not: the list again, its first row shown, the name focused.
    if (m_excluiu) {
        AtualizaConsulta();
        BtnMdPrimeiroClick();
        // The name box may be on the page not shown, where focusing it would have no visible
        // effect.
        if (EdtGrupo->isVisible())
            EdtGrupo->setFocus();
    }
}

// Checks for products before asking, so the user is not asked about a delete that would be
// refused. Returns true only when this call removed the group.
bool TFrmCdGrupo::Exclui()
{
    const QVariant codigo = valorAtual(QStringLiteral("Codigo"));
    if (TDAOProduto::GrupoTemProdutos(db(), codigo.toLongLong())) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Esse grupo não poderá ser excluido, enquanto o mesmo estiver vinculado a um ou mais produto(s)"),
                               QStringLiteral("Atenção"));
        return false;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste grupo?"), zv::Mensagens::Botao::Nao))
        return false;
    m_excluiu = true;
    bool havia = true;
    try {
        zv::db::Transacao t(db());
        // False means the group was already gone. No event is written and nothing is confirmed
        // then; the user is told below, after the transaction has ended.
        havia = TDAOGrupo::Exclui(t, codigo.toLongLong());
        if (havia) {
            GravaEvento(QStringLiteral("Exclusaão de grupo"), codigo.toString(), QStringLiteral("7"));
            t.confirma();
        }
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdGrupo.BtnMdExcluirClick"), zv::detalheDe(e));
        zv::mensagens().avisa(QStringLiteral("Você não  pode excluir este grupo!"));
        return false;
    }
    if (!havia) {
        zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(
            QStringLiteral("o grupo %1 - %2").arg(codigo.toString(), valorAtual(QStringLiteral("Grupo")).toString().trimmed())));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Grupo excluído com sucesso!"));
    return true;
}

void TFrmCdGrupo::BtnMdImprimirClick()
{
    // Takes the filter as it stands in the boxes at the click, not the rows on screen: a text
    // typed but not yet searched already counts for the print.
    TRelgrupo rel(CmbConsulta->currentIndex(), edtConsulta->text());
    // Without groups there is nothing to preview, so the question about subgroups is not asked
    // either.
    if (rel.vazio())
        return;
    rel.defineSubgrupos(zv::mensagens().pergunta(QStringLiteral("Exibir os subgrupos dos grupos listados?")));
    rel.Preview();
}

void TFrmCdGrupo::BtnAplicaFatorClick()
{
    // Repricing a whole group is a change of its products: the change right of groups is needed.
    if (VerificaPermissao(QStringLiteral("101"), QStringLiteral("A")) == QLatin1String("N"))
        return;
    // Group and factor both come from the boxes. The factor used is therefore the one typed, which
    // may differ from the vlFator saved with the group.
    const qint64 grupo = EdtCodgrup->text().toLongLong();
    // A group being entered does not exist yet (its proposed code may even be another
    // workstation's new group): the products and the event row need a saved group.
    if (Status == Novo || grupo <= 0
        || !TDAOGrupo::existe(db(), grupo)) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Salve o grupo antes de aplicar o fator multiplicador."), QStringLiteral("Atenção"));
        return;
    }
    const double fator = numeroDe(EdtFator->text());
    // Price is net weight times factor, so a factor of 0 would bring every weighed product to
    // price 0. With factor 12, a product of 2.5 net weight costs 30.
    if (fator <= 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Digite um valor maior que zero para o fator!"),
                               QStringLiteral("Atenção"));
        EdtFator->setFocus();
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Este procedimento altera os preços dos produtos desse grupo.\n"
                                                 "Deseja prosseguir com a aplicação do fator? "),
                                  QStringLiteral("Atenção")))
        return;
    // A warning only: the repricing goes on after it, for the products that do have a weight.
    if (TDAOProduto::GrupoTemProdutoSemPeso(db(), grupo))
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Existem produtos deste grupo com o Peso líquido zerado!\n"
                                              "Esse fator será aplicado somente nos produtos com peso líquido maior que zero!"),
                               QStringLiteral("Aviso"));
    try {
        zv::db::Transacao t(db());
        // The number returned goes into the event text, as in "Fator 1,50 em 12 produto(s)", which
        // leaves a trace of how far the repricing reached.
        const int produtos = TDAOProduto::AplicaFatorDoGrupo(t, int(grupo), fator);
        GravaEvento(QStringLiteral("Aplicação do fator multiplicador no grupo"), QString::number(grupo), QStringLiteral("7"), {}, {},
                    QStringLiteral("Fator %1 em %2 produto(s)").arg(duasCasas(fator)).arg(produtos));
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdGrupo.BtnAplicaFatorClick"), zv::detalheDe(e));
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, QStringLiteral("Erro ao aplicar fator!\nMotivo: ") + zv::mensagemDe(e),
                               QStringLiteral("Erro"));
        // Leaves before confirma has taken effect and before the success message, so the user sees
        // one result only.
        return;
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Fator aplicado com sucesso!"), QStringLiteral("Informação"));
}

#include "moc_CdGrupo.cpp"
