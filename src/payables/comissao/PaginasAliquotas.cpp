/*
 * Builds pages 2 to 6 of the commission screen, keeps the check boxes of page 4 consistent, and
 * turns a filled page into previews. Each page pairs a name list with a disabled code list, and
 * the code found there goes to the query in a filter together with the dates and the order.
 * Printing checks the choices first, then fills a report form, binds and runs its query and
 * previews it; pages 2 to 4 can follow the sales with a second report for the returns. The
 * handlers and the print routine use widgets created by the page builder, so it must have run
 * before them.
 */
#include "payables/comissao/ImpComissao.h"

#include "domain/pessoas/NEGFuncionario.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "payables/comissao/ConsultasAliquotas.h"
#include "payables/comissao/FrrmRelSiteticoKeldor.h"
#include "payables/comissao/RelComissao.h"
#include "payables/comissao/RelComissaoSintetico.h"
#include "platform/core/Currency.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <memory>

namespace Al = zv::pagar::aliquotas;

namespace {

// The notice of a page: the rate comes from the registry of `quem`.
QString avisoAliquota(const char* quem)
{
    // The inserted word is decoded as UTF-8 like the sentence itself, because callers pass
    // accented words such as "funcionário", which a Latin-1 reading would garble.
    return QString::fromUtf8("Os valores das comissões deste relatório são gerados no ato da impressão, utilizando como alíquota "
                             "para o cálculo das mesmas, o campo comissão que está definido para cada %1 no seu respectivo "
                             "cadastro.")
        .arg(QString::fromUtf8(quem));
}

QLabel* avisoPagina(QWidget* pagina, const char* nome, const QString& texto)
{
    // The page is the label's parent and so deletes it. Word wrap lets the long notice break into
    // lines instead of forcing its full width on the page.
    auto* l = new QLabel(texto, pagina);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: white; background-color: navy; padding: 4px;"));
    return l;
}

// With `codigo` true the list is disabled: the user sees the code but cannot pick one, so name and
// code cannot be set apart by hand. The page owns the list as its parent.
QComboBox* listaPagina(QWidget* pagina, const char* nome, bool codigo)
{
    auto* c = new QComboBox(pagina);
    c->setObjectName(QString::fromLatin1(nome));
    if (codigo) {
        c->setEnabled(false);
        c->setMaximumWidth(90);
    } else {
        c->setMinimumWidth(280);
    }
    return c;
}

// A name list with its code list under a caption, at `linha` of the grid.
void poeLista(QGridLayout* g, QWidget* pagina, int linha, const char* rotulo, const QString& texto, QComboBox* nome, QComboBox* codigo)
{
    // Takes two rows, the caption at `linha` and both lists at `linha` + 1, with the name across
    // columns 0 to 2 and the code in column 3. The next block must therefore start at `linha` + 2,
    // as the order group does at row 2 on page 2.
    g->addWidget(RotuloCampo(pagina, rotulo, texto, nome), linha, 0);
    g->addWidget(nome, linha + 1, 0, 1, 3);
    g->addWidget(codigo, linha + 1, 3);
}

// "<caption> <start> a <end>" at `linha` of the grid.
void poePeriodo(QGridLayout* g, QWidget* pagina, int linha, QLabel* rotulo, QDateEdit* de, QDateEdit* ate)
{
    // Callers create the caption before it has a field, so it is tied to the start date here. The
    // stretch added last keeps caption and dates together on the left instead of spreading them
    // over the four columns.
    rotulo->setBuddy(de);
    auto* l = new QHBoxLayout;
    l->addWidget(rotulo);
    l->addWidget(de);
    l->addWidget(RotuloTela(QStringLiteral("a"), pagina));
    l->addWidget(ate);
    l->addStretch();
    g->addLayout(l, linha, 0, 1, 4);
}

// A blank entry counts as no choice, and so does a null list, so callers need no check of their
// own before asking.
bool temEscolha(QComboBox* lista) { return lista && lista->currentIndex() >= 0 && !lista->currentText().trimmed().isEmpty(); }

// Decides by the text shown, not by the code, ignoring case and outer spaces. Callers then pass
// code 0 in place of whatever the code list holds.
bool ehTodos(QComboBox* lista) { return lista && lista->currentText().trimmed().compare(TFrmImpComissao::todos(), Qt::CaseInsensitive) == 0; }

// Previews one report of the run; an error of this report is reported and the next still follows.
void previaAliquota(QWidget* tela, std::unique_ptr<TFrmRelComissao> rel, const ConsultaPreparada& consulta)
{
    // The order matters: the query is bound, then run, then previewed, since the preview prints
    // the rows of that query. The report belongs to this function and is destroyed once it is
    // done, so callers must finish setting it up before handing it over.
    zv::protege(tela, [&] {
        consulta.preparaEm(rel->ADOQryRelDados);
        rel->ADOQryRelDados.executa();
        rel->Preview();
    });
}

std::unique_ptr<TFrmRelComissao> relatorioAliquota(QWidget* tela, const QString& titulo, const QString& dados)
{
    // The title is more than a heading: the report compares it with tituloDevolucao() to choose
    // the captions of its totals, so a returns report must receive exactly that text.
    auto rel = std::make_unique<TFrmRelComissao>(tela);
    rel->QRLblTitulo->texto = titulo;
    rel->QrlDados->texto = dados;
    return rel;
}

// A validation message with the focus back on the list.
void pedeEscolha(QComboBox* lista, const QString& mensagem)
{
    zv::mensagens().avisa(mensagem);
    if (lista)
        lista->setFocus();
}

// The captions of the due and receipt dates, each followed by the field printed under it. They are
// hidden together, because a caption left alone would stand over an empty column.
const char* const SemDatas[] = {"QRLabel7", "QRExpr3", "QRLabel8", "QRExpr4"};

void ocultaDatas(TFrmRelComissao& rel)
{
    // An initializer list cannot be made from an array, so the four entries are written out; a
    // name added to SemDatas has to be added here as well.
    rel.ocultaElementos({SemDatas[0], SemDatas[1], SemDatas[2], SemDatas[3]});
}

} // namespace

// --- Pages ---

void TFrmImpComissao::montaPaginasAliquotas()
{
    const QString periodoVendas = QString::fromUtf8("Período das vendas:");
    // The first item starts selected. The position of an item, not its caption, reaches the query
    // as the filter's `ordem`, so moving or inserting captions changes what a choice means there.
    const auto ordem = [](const char* nome, QWidget* pagina, const QStringList& itens) {
        auto* r = new TGrupoOpcoes(QString::fromLatin1(nome), QStringLiteral("Ordernar por"), itens, pagina);
        r->setItemIndex(0);
        return r;
    };
    const QString emissao = QString::fromUtf8("Emissão");

    // Page 2: manufacturers.
    {
        QWidget* p = TabSheet2;
        auto* g = new QGridLayout(p);
        cbxNome1 = listaPagina(p, "cbxNome1", false);
        cbxCod1 = listaPagina(p, "cbxCod1", true);
        poeLista(g, p, 0, "Label6", QStringLiteral("Nome"), cbxNome1, cbxCod1);
        RadioGroup3 = ordem("RadioGroup3", p, {QStringLiteral("Nenhum"), QStringLiteral("Fornecedor"), emissao, QStringLiteral("Documento")});
        g->addWidget(RadioGroup3, 2, 0, 1, 4);
        dtInicial1 = CampoDataTela(p, "dtInicial1");
        dtFinal1 = CampoDataTela(p, "dtFinal1");
        poePeriodo(g, p, 3, RotuloCampo(p, "Label7", periodoVendas), dtInicial1, dtFinal1);
        StaticText3 = avisoPagina(p, "StaticText3", avisoAliquota("fabricante"));
        g->addWidget(StaticText3, 4, 0, 1, 4);
        // Row 5 holds nothing and takes all the spare height, which keeps rows 0 to 4 together at
        // the top when the window grows. The other pages do the same with the first row after
        // their notice.
        g->setRowStretch(5, 1);
    }
    // Page 3: customers.
    {
        QWidget* p = TabSheet3;
        auto* g = new QGridLayout(p);
        cbxNome2 = listaPagina(p, "cbxNome2", false);
        cbxCod2 = listaPagina(p, "cbxCod2", true);
        poeLista(g, p, 0, "Label9", QStringLiteral("Nome"), cbxNome2, cbxCod2);
        RadioGroup4 = ordem("RadioGroup4", p, {QStringLiteral("Vencimento"), QStringLiteral("Cliente"), emissao});
        g->addWidget(RadioGroup4, 2, 0, 1, 4);
        dtInicial2 = CampoDataTela(p, "dtInicial2");
        dtFinal2 = CampoDataTela(p, "dtFinal2");
        poePeriodo(g, p, 3, RotuloCampo(p, "Label10", periodoVendas), dtInicial2, dtFinal2);
        StaticText1 = avisoPagina(p, "StaticText1", avisoAliquota("cliente"));
        g->addWidget(StaticText1, 4, 0, 1, 4);
        g->setRowStretch(5, 1);
    }
    // Page 4: salespeople.
    {
        QWidget* p = TabSheet4;
        auto* g = new QGridLayout(p);
        CbxNome3 = listaPagina(p, "CbxNome3", false);
        CbxCod3 = listaPagina(p, "CbxCod3", true);
        poeLista(g, p, 0, "Label12", QStringLiteral("Nome"), CbxNome3, CbxCod3);
        RadioGroup5 = ordem("RadioGroup5", p, {QStringLiteral("Vencimento"), QStringLiteral("Cliente"), emissao, QStringLiteral("Documento")});
        g->addWidget(RadioGroup5, 2, 0, 1, 4);
        DtInicial3 = CampoDataTela(p, "DtInicial3");
        DtFinal3 = CampoDataTela(p, "DtFinal3");
        poePeriodo(g, p, 3, RotuloCampo(p, "Label13", QString::fromUtf8("Período de emissão das vendas:")), DtInicial3, DtFinal3);
        CBXImprimeRelSintetico = new QCheckBox(QString::fromUtf8("Imprimir relatório resumido"), p);
        CBXImprimeRelSintetico->setObjectName(QStringLiteral("CBXImprimeRelSintetico"));
        CbxKeldor = new QCheckBox(QString::fromUtf8("Imprimir relatório Keldor"), p);
        CbxKeldor->setObjectName(QStringLiteral("CbxKeldor"));
        // Starts hidden and unticked, and an unticked box leaves the print on its summary or
        // detailed path.
        CbxKeldor->setVisible(false);
        chkbxCarteiraCliente = new QCheckBox(QString::fromUtf8("Filtrar vendas da carteira de clientes."), p);
        chkbxCarteiraCliente->setObjectName(QStringLiteral("chkbxCarteiraCliente"));
        // Stays hidden until CbxNome3Change finds a single salesperson chosen.
        chkbxCarteiraCliente->setVisible(false);
        edtPercComissao = new QLineEdit(QStringLiteral("0,00"), p);
        edtPercComissao->setObjectName(QStringLiteral("edtPercComissao"));
        // The field is in use even while hidden: the handlers write the salesperson's registered
        // rate into it, and the print reads it when the portfolio box is ticked.
        edtPercComissao->setVisible(false);
        // The salesperson's rate over the portfolio: read by the one reader of typed numbers.
        ligaNumeroAColuna(edtPercComissao, TipoNumero::Taxa, QStringLiteral("Pessoa"), QStringLiteral("vlComissao"));
        lblPercComissao = RotuloCampo(p, "lblPercComissao", QStringLiteral("Comissao(%)"), edtPercComissao);
        lblPercComissao->setVisible(false);
        g->addWidget(CBXImprimeRelSintetico, 4, 0, 1, 2);
        g->addWidget(CbxKeldor, 4, 2, 1, 2);
        g->addWidget(chkbxCarteiraCliente, 5, 0, 1, 2);
        g->addWidget(lblPercComissao, 5, 2);
        g->addWidget(edtPercComissao, 5, 3);
        StaticText4 = avisoPagina(p, "StaticText4", avisoAliquota("funcionário"));
        g->addWidget(StaticText4, 6, 0, 1, 4);
        g->setRowStretch(7, 1);
        // `clicked` answers to the user, not to setChecked(). A handler that changes another box
        // from code therefore sets off no chain of handlers, and must call that box's own handler
        // when it wants its effects too.
        connect(chkbxCarteiraCliente, &QCheckBox::clicked, this, zv::guardado(this, [this] { chkbxCarteiraClienteClick(); }));
        connect(CbxKeldor, &QCheckBox::clicked, this, zv::guardado(this, [this] { CbxKeldorClick(); }));
        connect(CBXImprimeRelSintetico, &QCheckBox::clicked, this, zv::guardado(this, [this] { CBXImprimeRelSinteticoClick(); }));
        zv::aoSairDoCampo(edtPercComissao, [this] { zv::protege(this, [this] { edtPercComissaoExit(); }); });
    }
    // Page 5: professionals.
    {
        QWidget* p = TabSheet5;
        auto* g = new QGridLayout(p);
        CbxProfissional = listaPagina(p, "CbxProfissional", false);
        CBXcdProfissional = listaPagina(p, "CBXcdProfissional", true);
        poeLista(g, p, 0, "Label15", QStringLiteral("Profissional"), CbxProfissional, CBXcdProfissional);
        DtInicialProfissional = CampoDataTela(p, "DtInicialProfissional");
        DtFinalProfissional = CampoDataTela(p, "DtFinalProfissional");
        // With no order group on this page, the period follows directly at row 2, and the print
        // passes a null group, which the filter takes as order 0.
        poePeriodo(g, p, 2, RotuloCampo(p, "Label16", periodoVendas), DtInicialProfissional, DtFinalProfissional);
        StaticText5 = avisoPagina(p, "StaticText5", avisoAliquota("profissional"));
        g->addWidget(StaticText5, 3, 0, 1, 4);
        g->setRowStretch(4, 1);
    }
    // Page 6: subgroups.
    {
        QWidget* p = TabSheet6;
        auto* g = new QGridLayout(p);
        CbxSubGrupo = listaPagina(p, "CbxSubGrupo", false);
        CbxCdSubGrupo = listaPagina(p, "CbxCdSubGrupo", true);
        poeLista(g, p, 0, "Label20", QStringLiteral("Sub Grupo"), CbxSubGrupo, CbxCdSubGrupo);
        CbxVendedor = listaPagina(p, "CbxVendedor", false);
        CbxCdVendedor = listaPagina(p, "CbxCdVendedor", true);
        // The second pair of lists takes rows 2 and 3, so the two option groups share row 4, one
        // over columns 0 and 1, the other over columns 2 and 3.
        poeLista(g, p, 2, "Label21", QStringLiteral("Vendedor"), CbxVendedor, CbxCdVendedor);
        RadioGroup6 = ordem("RadioGroup6", p, {QStringLiteral("Cliente"), emissao});
        g->addWidget(RadioGroup6, 4, 0, 1, 2);
        RGComissaoSubGrupo = new TGrupoOpcoes(QStringLiteral("RGComissaoSubGrupo"), QStringLiteral("Comissões geradas no ato"),
                                              {QStringLiteral("da &Venda")}, p);
        RGComissaoSubGrupo->setItemIndex(0);
        g->addWidget(RGComissaoSubGrupo, 4, 2, 1, 2);
        // Kept in a member, unlike the period captions of the other pages, because
        // RGComissaoSubGrupoClick sets its text again.
        Label24 = RotuloCampo(p, "Label24", periodoVendas);
        Dt1 = CampoDataTela(p, "Dt1");
        Dt2 = CampoDataTela(p, "Dt2");
        poePeriodo(g, p, 5, Label24, Dt1, Dt2);
        StaticText6 = avisoPagina(p, "StaticText6",
                                  QString::fromUtf8("Os valores das comissões deste relatório são gerados no ato da impressão, "
                                                    "utilizando como alíquota para o cálculo das mesmas, o valor da comissão que "
                                                    "será digitado no campo % Comissão no cadastro dos sub grupos."));
        g->addWidget(StaticText6, 6, 0, 1, 4);
        g->setRowStretch(7, 1);
        connect(RGComissaoSubGrupo, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RGComissaoSubGrupoClick(); }));
    }
}

// --- Page 4 interlocks ---

namespace {

// The chosen salesperson's own rate as the hidden field holds it ("0,00" for none).
QString taxaDoVendedor(int codigo)
{
    // A code of zero or below skips the registry lookup and yields zero. A rate that is infinite
    // or not a number also becomes zero, so the field receives a number that can be read back; a
    // rate of 2.5 gives "2,50".
    const double taxa = codigo > 0 ? TNEGFuncionario::getComissao(codigo) : 0.0;
    return zv::formataNumero(std::isfinite(taxa) ? taxa : 0.0, 2, false);
}

} // namespace

void TFrmImpComissao::CbxNome3Change()
{
    // The code list has to follow first: the rate at the end of this method is looked up by the
    // code it shows, and would otherwise belong to the previous salesperson.
    acompanhaCodigo(CbxNome3, CbxCod3);
    // The portfolio applies to one salesperson only.
    const bool umVendedor = temEscolha(CbxNome3) && !ehTodos(CbxNome3);
    chkbxCarteiraCliente->setVisible(umVendedor);
    if (!umVendedor && chkbxCarteiraCliente->isChecked()) {
        // Cleared as by a click: the summary, which the portfolio had locked, is offered again.
        chkbxCarteiraCliente->setChecked(false);
        chkbxCarteiraClienteClick();
    }
    // Done on every change, so a rate typed for the former salesperson is not carried over to the
    // new one.
    edtPercComissao->setText(taxaDoVendedor(codigoEscolhido(CbxCod3)));
}

void TFrmImpComissao::chkbxCarteiraClienteClick()
{
    // Portfolio and summary exclude each other: ticking this box unticks the summary and locks it,
    // and unticking it offers the summary again. Each click also puts the registered rate back,
    // discarding a typed one.
    if (chkbxCarteiraCliente->isChecked())
        CBXImprimeRelSintetico->setChecked(false);
    CBXImprimeRelSintetico->setEnabled(!chkbxCarteiraCliente->isChecked());
    edtPercComissao->setText(taxaDoVendedor(codigoEscolhido(CbxCod3)));
}

void TFrmImpComissao::CbxKeldorClick()
{
    // Disabling a box keeps its tick, so the summary is unticked before it is locked below;
    // otherwise it would stay ticked out of the user's reach.
    if (CbxKeldor->isChecked() && CBXImprimeRelSintetico->isChecked()) {
        // Cleared as by a click: the portfolio, which the summary had locked, is offered again.
        CBXImprimeRelSintetico->setChecked(false);
        CBXImprimeRelSinteticoClick();
    }
    CBXImprimeRelSintetico->setEnabled(!CbxKeldor->isChecked());
}

void TFrmImpComissao::CBXImprimeRelSinteticoClick()
{
    // The summary never runs over the portfolio.
    if (CBXImprimeRelSintetico->isChecked())
        chkbxCarteiraCliente->setChecked(false);
    // The counterpart of chkbxCarteiraClienteClick: each handler unticks and locks the other box,
    // so a click on either leaves at most one of the two ticked.
    chkbxCarteiraCliente->setEnabled(!CBXImprimeRelSintetico->isChecked());
}

void TFrmImpComissao::edtPercComissaoExit()
{
    // Reads the typed text and writes the result back, so the user sees the number that was
    // understood before printing with it.
    mostraNumero(edtPercComissao, numeroDoCampo(edtPercComissao));
}

void TFrmImpComissao::RGComissaoSubGrupoClick()
{
    Label24->setText(QString::fromUtf8("Período das vendas:"));
}

// --- Print ---

namespace {

Al::FiltroAliquotas filtroPagina(QDateEdit* de, QDateEdit* ate, int codigo, TGrupoOpcoes* ordem, bool mantemOficina)
{
    Al::FiltroAliquotas f;
    f.inicio = de->date();
    f.fim = ate->date();
    f.codigo = codigo;
    // A page without an order group passes null and gets order 0. A negative index, meaning
    // nothing selected, is raised to 0 as well, so the query never receives a negative order.
    f.ordem = ordem ? std::max(0, ordem->ItemIndex()) : 0;
    f.mantemOficina = mantemOficina;
    return f;
}

} // namespace

bool TFrmImpComissao::imprimePaginaAliquotas(int pagina)
{
    // The result is true once the page has gone through its reports, and false when a choice is
    // missing, the rate is refused, the Keldor query finds no rows or the page is not handled
    // here. An error reported inside a guarded preview does not turn true into false.
    const QString devolucao = TFrmRelComissao::tituloDevolucao();
    switch (pagina) {
    case 2: { // manufacturers
        // Both a name and a nonzero code are required. Code 0 is what pages 4 to 6 pass for "all",
        // so here it is refused instead of being sent on.
        if (!temEscolha(cbxNome1) || codigoEscolhido(cbxCod1) == 0) {
            pedeEscolha(cbxNome1, QStringLiteral("Selecione um funcionário!"));
            return false;
        }
        const auto f = filtroPagina(dtInicial1, dtFinal1, codigoEscolhido(cbxCod1), RadioGroup3, m_chaves.vendasOficinaMantidas);
        const QString dados = linhaDados(QStringLiteral("Nome: "), cbxNome1->currentText(), f.inicio, f.fim);
        previaAliquota(this, relatorioAliquota(this, QStringLiteral("Relatório de Comissões pelas Vendas F"), dados), Al::fabricante(f));
        // The returns use the same filter and data line as the sales, so both reports cover the
        // same period and code. The form is kept in a variable because its date columns must be
        // hidden before it is moved into the preview.
        auto rel = relatorioAliquota(this, devolucao, dados);
        ocultaDatas(*rel);
        previaAliquota(this, std::move(rel), Al::fabricanteDevolucoes(f));
        return true;
    }
    case 3: { // customers, or the salesperson's customer portfolio
        if (!temEscolha(cbxNome2) || codigoEscolhido(cbxCod2) == 0) {
            pedeEscolha(cbxNome2, QStringLiteral("Selecione um funcionário!"));
            return false;
        }
        // One switch selects both queries, so the sales and the returns are drawn from the same
        // set, either the customer's or the portfolio's.
        const bool carteira = m_chaves.carteiraClientes;
        const auto f = filtroPagina(dtInicial2, dtFinal2, codigoEscolhido(cbxCod2), RadioGroup4, m_chaves.vendasOficinaMantidas);
        const QString dados = linhaDados(QStringLiteral("Nome: "), cbxNome2->currentText(), f.inicio, f.fim);
        previaAliquota(this, relatorioAliquota(this, QStringLiteral("Relatório de Comissões pelas Vendas C"), dados),
                       carteira ? Al::carteiraCliente(f) : Al::cliente(f));
        previaAliquota(this, relatorioAliquota(this, devolucao, dados),
                       carteira ? Al::carteiraClienteDevolucoes(f) : Al::clienteDevolucoes(f));
        return true;
    }
    case 4: { // salespeople
        // Only the name is checked, since "all" is a valid choice here and needs no code of its
        // own.
        if (!temEscolha(CbxNome3)) {
            pedeEscolha(CbxNome3, QStringLiteral("Selecione um funcionário!"));
            return false;
        }
        const bool todos = ehTodos(CbxNome3);
        // "All" travels as code 0 whatever the code list shows. Either of the two switches is
        // enough to set mantemOficina on this page, while the other pages look at the first one
        // alone.
        const auto f = filtroPagina(DtInicial3, DtFinal3, todos ? 0 : codigoEscolhido(CbxCod3), RadioGroup5,
                                    m_chaves.vendasOficinaMantidas || m_chaves.vendasOficinaMantidasVendedor);
        const QString periodo = f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" à ")
                                + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
        // The three kinds of report are tried in a fixed order, Keldor, then summary, then
        // detailed, and each returns, so one run prints one kind.
        if (CbxKeldor->isChecked()) {
            const ConsultaPreparada consulta = Al::resumoVendedorGrupo(f);
            // The query is first run on its own to see whether it has a row, so an empty period
            // ends in a message and no report form is created. This trial stands outside
            // zv::protege, so an exception from it leaves the method.
            auto teste = consulta.cria(db());
            teste->executa();
            if (!teste->proxima()) {
                zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QString::fromUtf8("Não há dados para exibir nesse período."),
                                       QString::fromUtf8("Informação"));
                return false;
            }
            // The trial query is released before the report binds and runs the same prepared query
            // on its own data set.
            teste.reset();
            zv::protege(this, [&] {
                auto rel = std::make_unique<TFormRelSiteticoKeldor>(this);
                rel->DtInicial = f.inicio;
                rel->DtFinal = f.fim;
                rel->QrlPeriodo->texto = QStringLiteral("Período: ") + periodo;
                consulta.preparaEm(rel->ADOQryRelDados);
                rel->ADOQryRelDados.executa();
                rel->Preview();
            });
            return true;
        }
        if (CBXImprimeRelSintetico->isChecked()) {
            // No trial run is made here, so a period without rows still goes to the report.
            zv::protege(this, [&] {
                auto rel = std::make_unique<TFrmRelComissaoSintetico>(this);
                rel->DtInicial = f.inicio;
                rel->DtFinal = f.fim;
                rel->QrlDados->texto = QString::fromUtf8("Período de ") + periodo;
                Al::resumoVendedor(f).preparaEm(rel->ADOQryRelDados);
                rel->ADOQryRelDados.executa();
                rel->Preview();
            });
            return true;
        }
        // Over the portfolio, every sale at the chosen salesperson's rate (bound, two decimals).
        std::optional<double> taxa;
        // Left empty, `taxa` says that no portfolio rate applies, which differs from a typed
        // "0,00": that one arrives as a present value of zero. With "all" chosen the box is
        // ignored, because there is no single rate to use.
        if (!todos && chkbxCarteiraCliente->isChecked()) {
            // A rate that is no number is refused naming its box, never a report at 0 %.
            if (!ConfereValorCampo(edtPercComissao))
                return false;
            taxa = numeroDoCampo(edtPercComissao);
        }
        const QString dados = linhaDados(QStringLiteral("Nome: "), CbxNome3->currentText(), f.inicio, f.fim);
        auto rel = relatorioAliquota(this, QStringLiteral("Relatório de Comissões pelas Vendas V"), dados);
        // Must be set before the preview: while printing, the closing band reads it to decide
        // whether the supervisor and assistant shares appear.
        rel->TodosVendedores = todos;
        // The rows show the query's commission, the surcharge left out, as the total sums it.
        rel->percentualDaColuna(QStringLiteral("percentualComissao"));
        ocultaDatas(*rel);
        previaAliquota(this, std::move(rel), Al::vendedor(f, taxa));
        // The same filter and rate go to the returns, so they are worked out on the same terms as
        // the sales. The percentage is not redirected here, so the form derives it from each row's
        // commission and value.
        auto devolucoes = relatorioAliquota(this, devolucao, dados);
        devolucoes->TodosVendedores = todos;
        ocultaDatas(*devolucoes);
        previaAliquota(this, std::move(devolucoes), Al::vendedorDevolucoes(f, taxa));
        return true;
    }
    case 5: { // professionals
        // An empty choice counts as "all" here, so this page asks for nothing and always prints.
        const bool todos = !temEscolha(CbxProfissional) || ehTodos(CbxProfissional);
        const auto f = filtroPagina(DtInicialProfissional, DtFinalProfissional, todos ? 0 : codigoEscolhido(CBXcdProfissional), nullptr,
                                    m_chaves.vendasOficinaMantidas);
        auto rel = relatorioAliquota(this, QString::fromUtf8("Comissões pelas Vendas dos Profissionais"),
                                     linhaDados(QStringLiteral("Profissional: "), CbxProfissional->currentText(), f.inicio, f.fim));
        // Hiding QRExpr9 does more than drop the observation: the report tests its visibility for
        // each row and then keeps the row at single height.
        rel->ocultaElementos({"QRExpr4", "QRExpr9"});
        rel->agrupaPorVendedor();
        previaAliquota(this, std::move(rel), Al::profissional(f));
        return true;
    }
    case 6: { // subgroups
        if (!temEscolha(CbxSubGrupo)) {
            pedeEscolha(CbxSubGrupo, QStringLiteral("Selecione um Sub Grupo!"));
            return false;
        }
        if (!temEscolha(CbxVendedor)) {
            pedeEscolha(CbxVendedor, QStringLiteral("Selecione um Vendedor!"));
            return false;
        }
        // The subgroup travels beside the filter because the filter's one code is taken by the
        // salesperson. All subgroups for salesperson 12 give `subgrupo` 0 and `f.codigo` 12; "all"
        // in both lists gives 0 and 0.
        const int subgrupo = ehTodos(CbxSubGrupo) ? 0 : codigoEscolhido(CbxCdSubGrupo);
        const auto f = filtroPagina(Dt1, Dt2, ehTodos(CbxVendedor) ? 0 : codigoEscolhido(CbxCdVendedor), RadioGroup6,
                                    m_chaves.vendasOficinaMantidas);
        auto rel = relatorioAliquota(this, QString::fromUtf8("Comissões das Vendas por Sub Grupo e Vendedor"),
                                     linhaDados(QStringLiteral("Sub Grupo: "), CbxSubGrupo->currentText(), f.inicio, f.fim));
        rel->ocultaElementos({"QRExpr4", "QRExpr9"});
        previaAliquota(this, std::move(rel), Al::subGrupo(f, subgrupo));
        return true;
    }
    default:
        return false;
    }
}
