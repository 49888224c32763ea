// The product screen's bulk maintenance from its pop-up menu: the recalculation of costs, margins
// and markups of every listed product, the MVA of the supplier's state pasted into the products
// (auto parts), both behind right 19 "A" and the maintenance password; and the cost view.
#include "products/tela/CdProduto.h"
#include "products/tela/CustosMassa.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "products/tela/ProdAux.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlQueryModel>
#include <limits>

using namespace zv::cadprodutos;

namespace {

// Rows the recalculation lists with the screen's filters.
constexpr int LimiteRecalculo = 999999;

} // namespace

// Each bulk action is wired in two steps: the menu item's handler checks the right and the
// password, then clicks a hidden button whose handler does the work. BitBtn1Click and BitBtn2Click
// check neither themselves, so they must not be reached by another path.
void TFrmCdProduto::ligaSinaisMassa()
{
    // Both actions start from the menu only: their buttons stay hidden.
    const auto oculto = [this](const char* nome) {
        auto* b = new QPushButton(QStringLiteral("&Markup"), PnlMoBotoes);
        b->setObjectName(QLatin1String(nome));
        b->setVisible(false);
        return b;
    };
    BitBtn2 = oculto("BitBtn2");
    BitBtn1 = oculto("BitBtn1");
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(GravaTrasf1, &QAction::triggered, this, zv::guardado(this, [this] { GravaTrasf1Click(); }));
    connect(ColarMVAdocadastrodeestadossomentepAutopeas1, &QAction::triggered, this,
            zv::guardado(this, [this] { ColarMVAdocadastrodeestadossomentepAutopeas1Click(); }));
    connect(CustodeMercadorias1, &QAction::triggered, this, zv::guardado(this, [this] { CustodeMercadorias1Click(); }));
    // The cost view also opens with Ctrl+Alt+C while its item is shown.
    const QString dica = QStringLiteral("Abordagem mais completa do custo do produto e atribuição do preço dos concorrentes");
    CustodeMercadorias1->setToolTip(dica);
    CustodeMercadorias1->setStatusTip(dica);
    CustodeMercadorias1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    // The shortcut answers only while the focus is in this screen or one of its children. That
    // context needs the action to belong to the widget, hence the addAction below.
    CustodeMercadorias1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(CustodeMercadorias1);
}

// The flag picks the event code: "13" for a refusal, "1" for everything else. Callers pass false
// for cancelled and interrupted runs too, as those were allowed to start.
void TFrmCdProduto::registraMassa(const QString& evento, bool recusa)
{
    GravaEvento(evento, QString(), recusa ? QStringLiteral("13") : QStringLiteral("1"));
}

// Replaces the contents of the screen's list with the products to process, because percorreLista
// works by moving through that list. With comFiltros the user's filter is kept; otherwise a fixed
// one is used, taking only hospitalar from the configuration. Without a list object nothing
// changes.
void TFrmCdProduto::listaParaMassa(bool comFiltros, int limite)
{
    if (!lista)
        return;
    // A count still under way could grow the list while it is being walked.
    lista->aguardaContagem();
    FiltroListaProdutos f;
    if (comFiltros) {
        f = lista->filtro();
    } else {
        f.modo = 0;
        f.tipoItem = 12;
        f.situacao = 0;
        f.hospitalar = lista->configuracao().hospitalar;
    }
    zv::db::Consulta consulta(db());
    preparaListaCadastroProdutos(consulta, db(), f, limite);
    consulta.executa();
    // The captions are read before the model receives the new query and put back by position
    // afterwards, so the new query must return its columns in the same order.
    QList<QVariant> titulos;
    for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
        titulos << ADOQryConsulta->headerData(c, Qt::Horizontal);
    // Held at true while the model is replaced and filled, then put back to its former value on
    // leaving, even through an exception.
    const QScopedValueRollback<bool> semRecarga(m_semRecarga, true);
    // The query is moved into the model, so consulta must not be used after this.
    ADOQryConsulta->setQuery(std::move(consulta.query()));
    // QSqlQueryModel may fetch rows in blocks, and rowCount() counts only those fetched. Without
    // this loop percorreLista could take the first block for the whole list.
    while (ADOQryConsulta->canFetchMore())
        ADOQryConsulta->fetchMore();
    for (int c = 0; c < titulos.size() && c < ADOQryConsulta->columnCount(); ++c)
        ADOQryConsulta->setHeaderData(c, Qt::Horizontal, titulos.at(c));
}

// Moves the screen itself from product to product and calls porProduto after each move, so the
// callback can read the product's values from the screen's fields. An empty list answers false
// without any call. An exception from the callback ends the walk and passes to the caller.
bool TFrmCdProduto::percorreLista(const QString& titulo, const std::function<void(int codigo)>& porProduto)
{
    const int total = ADOQryConsulta->rowCount();
    if (total == 0)
        return false;
    QProgressDialog progresso(titulo, QString(), 0, total, this);
    progresso.setObjectName(QStringLiteral("ProgressoMassa"));
    progresso.setWindowTitle(QStringLiteral("Aguarde..."));
    // With no cancel button the walk ends only at the last product or by an exception, so it is
    // never left half done by a click.
    progresso.setCancelButton(nullptr);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    for (int i = 0; i < total; ++i) {
        progresso.setLabelText(QStringLiteral("%1\nProduto %2 de %3").arg(titulo).arg(i + 1).arg(total));
        // Setting the value of a modal progress dialog also processes pending events, which keeps
        // the window painted during a long run. The value counts finished products: it is 0 while
        // the label says "Produto 1".
        progresso.setValue(i);
        // The first step goes to the first row and the later ones to the next, so each position
        // depends on the one before. A callback must not move the list or reload it.
        Navega(i == 0 ? &TFrmMdCadastro::BtnMdPrimeiroClick : &TFrmMdCadastro::BtnMdProximoClick);
        porProduto(valorAtual(QStringLiteral("Código")).toInt());
    }
    progresso.setValue(total);
    return true;
}

// Runs the whole walk in a single transaction, confirmed only after the last product, so one
// failure abandons the work of all. The answer is the number of products handled, which is 0 for
// an empty list, and nullopt after a failure that has already been logged and shown.
std::optional<int> TFrmCdProduto::percorreEmTransacao(const QString& rotina, const QString& titulo,
                                                     const QString& cancelado,
                                                     const std::function<void(int codigo)>& porProduto)
{
    int produtos = 0;
    try {
        zv::db::Transacao t(db());
        percorreLista(titulo, [&](int codigo) {
            porProduto(codigo);
            ++produtos;
        });
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(rotina, zv::detalheDe(e));
        registraMassa(cancelado, false);
        zv::mensagens().erro(QStringLiteral("Inclusão cancelada"));
        BtnMdCancelarClick();
        return std::nullopt;
    }
    return produtos;
}

void TFrmCdProduto::GravaTrasf1Click()
{
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) != QLatin1String("S")) {
        registraMassa(QStringLiteral("Recálculo de markup e margens negado: usuário sem permissão"), true);
        return;
    }
    bool ok = false;
    const QString senha = TFormPrincipal::InputBoxSenha(this, QStringLiteral("Somente p ser rodada uma vez"),
                                                       QStringLiteral("Entre com a senha!"), &ok);
    // Cancelling or leaving the password empty ends quietly and records no event; only a password
    // that was typed and refused is recorded.
    if (!ok || senha.isEmpty())
        return;
    // A wrong password ends the action without a message.
    if (!confereSenhaManutencao(senha, true)) {
        registraMassa(QStringLiteral("Recálculo de markup e margens: senha de manutenção recusada"), true);
        return;
    }
    // click() runs the connected handler before returning, and does nothing if the button is
    // disabled. Hidden buttons still respond to it.
    BitBtn2->click();
}

// The zeroed prices are corrected first, outside the transaction that percorreEmTransacao opens,
// and the list is read again afterwards so that margins are worked out from the corrected prices.
// If the correction fails, nothing is recalculated.
void TFrmCdProduto::BitBtn2Click()
{
    try {
        corrigePrecosZerados(db());
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdProduto.BitBtn2Click"), zv::detalheDe(e));
        registraMassa(QStringLiteral("Recálculo de markup e margens interrompido: preços zerados não corrigidos"), false);
        zv::mensagens().erro(QStringLiteral("Os preços zerados não puderam ser corrigidos: %1\n"
                                            "Markup e margens não foram recalculados.")
                                 .arg(zv::mensagemDe(e)));
        return;
    }
    // The list again, with the prices just corrected.
    listaParaMassa(true, LimiteRecalculo);
    const bool simples = m_config.tpEmpresa == QLatin1String("S");
    const bool remarcacao = m_config.informarRemarcacao;
    const std::optional<int> produtos = percorreEmTransacao(
        QStringLiteral("TFrmCdProduto.BitBtn2Click"), QStringLiteral("Recalculando markup e margens..."),
        QStringLiteral("Recálculo de markup e margens cancelado: nada gravado"), [&](int codigo) {
            // The costs are taken from the texts on the screen, which show the current product
            // because percorreLista has just moved to it. They are not read from the database
            // here.
            CustosTela c;
            c.LblCustoFinal = LblCustoFinal->text();
            c.LblCustoFinal_A = LblCustoFinal_A->text();
            c.LblAquisicao = LblAquisicao->text();
            c.LblIcmsC02 = LblIcmsC02->text();
            c.LblIcmsC02_A = LblIcmsC02_A->text();
            c.LblOutrosImpostos = LblOutrosImpostos->text();
            c.LblOutrosImpostos_A = LblOutrosImpostos_A->text();
            c.LblCustoFixo = LblCustoFixo->text();
            c.LblCustoFixo_A = LblCustoFixo_A->text();
            c.EdtMargem = EdtMargem->text();
            c.EdtMargem_A = EdtMargem_A->text();
            // With informarRemarcacao on, the new price fields supply both sale prices; otherwise
            // the current price fields do.
            c.preco = (remarcacao ? edtValorNovo : EdtValor)->text();
            c.precoAtacado = (remarcacao ? edtVlAtacadoNovo : EdtVlatacado)->text();
            const MarkupsTela m = calculaMarkups(c, simples);
            LblMargem->setText(m.LblMargem);
            LblMargem_A->setText(m.LblMargem_A);
            EdtMarkup->setText(m.EdtMarkup);
            EdtMarkup_A->setText(m.EdtMarkup_A);
            gravaCustos(db(), codigo, c, m);
        });
    // Tests whether there is an answer, not whether it is above zero: a run over an empty list is
    // recorded with 0 products, while a failed one was recorded already.
    if (produtos)
        registraMassa(QStringLiteral("Markup e margens recalculados em %1 produtos").arg(*produtos), false);
}

void TFrmCdProduto::ColarMVAdocadastrodeestadossomentepAutopeas1Click()
{
    if (m_config.Campo_8 != QLatin1String("A")) {
        zv::mensagens().informa(QStringLiteral("Disponível somente para Autopeças"));
        return;
    }
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) != QLatin1String("S")) {
        registraMassa(QStringLiteral("Colar MVA do cadastro de estados negado: usuário sem permissão"), true);
        return;
    }
    bool ok = false;
    const QString senha = TFormPrincipal::InputBoxSenha(
        this, QStringLiteral("Somente p ser rodada uma vez,e somente para autopeças"), QStringLiteral("Entre com a senha!"), &ok);
    // Unlike in GravaTrasf1Click, a cancelled or empty password also gets the "Senha inválida"
    // message. An event is still recorded only when something was typed.
    if (!confereSenhaManutencao(senha, false)) {
        if (ok && !senha.isEmpty())
            registraMassa(QStringLiteral("Colar MVA do cadastro de estados: senha de manutenção recusada"), true);
        zv::mensagens().informa(QStringLiteral("Senha inválida!!!"));
        return;
    }
    BitBtn1->click();
}

void TFrmCdProduto::BitBtn1Click()
{
    // Every product, whatever the list's filters; the list stays so until the next search.
    listaParaMassa(false, std::numeric_limits<int>::max());
    // The supplier's state is read from the screen inside the callback, after the move to each
    // product, so it has to stay there and not be read once before the walk.
    const std::optional<int> produtos = percorreEmTransacao(
        QStringLiteral("TFrmCdProduto.BitBtn1Click"), QStringLiteral("Colando o MVA do cadastro de estados..."),
        QStringLiteral("Colar MVA do cadastro de estados cancelado: nada gravado"),
        [&](int codigo) { colaMvaDoEstado(db(), codigo, Edt_Uf_Forneced->text()); });
    if (produtos)
        registraMassa(QStringLiteral("MVA do cadastro de estados colado em %1 produtos").arg(*produtos), false);
}

void TFrmCdProduto::CustodeMercadorias1Click()
{
    // Inside the MDI area it is the subwindow that must be minimised; elsewhere the screen is its
    // own window. exec() blocks until the cost view closes, and nothing here restores the window
    // afterwards.
    QWidget* janela = janelaMdi() ? static_cast<QWidget*>(janelaMdi()) : this;
    janela->showMinimized();
    TFrmProdAux consulta(this);
    consulta.exec();
}
