// The product screen's bulk maintenance from its pop-up menu: recalculating costs, margins and
// markups of the listed products and pasting the states' MVA, each behind right 19 "A" and the
// maintenance password kept as a hash in Quillon.ini.
#include "TesteCdProduto.h"
#include "products/tela/CustosMassa.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/SenhaUsuario.h"
#include "platform/core/Erro.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace zv::teste;

namespace {

const QString Senha = QStringLiteral("CUSTEAR");

class MassaProduto : public TesteCdProduto {
protected:
    // Registries, a zero-rate code "Z0", and the products of the recalculation: 40 bought for
    // nothing and without a wholesale price, 41 priced 10,00 over 5,00 with other taxes and fixed
    // cost 10 % each and an 18 % ICMS debit (final cost 8,30, markup 17,00), 50 outside the list's
    // filter, also bought for nothing.
    void SetUp() override
    {
        TesteCdProduto::SetUp();
        cadastrosBasicos();
        aliquotasDeCusto();
    }

    void produtosDoRecalculo(double precoDo41 = 10.0)
    {
        produto({40, QStringLiteral("ALICATE"),
                 {{QStringLiteral("vlPreco"), 10.0},
                  {QStringLiteral("vlAtacado"), 0.0},
                  {QStringLiteral("vlAtacadoNovo"), 0.0},
                  {QStringLiteral("vlCompra"), 0.0},
                  {QStringLiteral("dsCodTributacao"), QStringLiteral("Z0")}}});
        produto({41, QStringLiteral("MARTELO"),
                 {{QStringLiteral("vlPreco"), precoDo41},
                  {QStringLiteral("vlAtacado"), 9.0},
                  {QStringLiteral("vlCompra"), 5.0},
                  {QStringLiteral("nrOutrosImpostos"), 10.0},
                  {QStringLiteral("nrCustoFixo"), 10.0},
                  {QStringLiteral("nrMargem"), 20.0},
                  {QStringLiteral("cdClassificacaoFiscal"), 1},
                  {QStringLiteral("dsCodTributacao"), QStringLiteral("T3")}}});
        produto({50, QStringLiteral("SERROTE"),
                 {{QStringLiteral("vlPreco"), 8.0},
                  {QStringLiteral("vlAtacado"), 7.0},
                  {QStringLiteral("vlCompra"), 0.0},
                  {QStringLiteral("dsCodTributacao"), QStringLiteral("Z0")}}});
    }

    // The screen with the products whose code begins with 4 listed.
    TFrmCdProduto* abreListando(const QString& filtro = QStringLiteral("4"))
    {
        TFrmCdProduto* t = abreProdutos();
        if (t)
            listaJa(t, filtro);
        return t;
    }

    // Takes away (or gives back) the change right of the products' tag.
    void direitoDeAlterar(bool concede)
    {
        for (auto& linha : EstadoLogin().Permissoes)
            if (linha[0] == QLatin1String("19"))
                linha[2] = concede ? QStringLiteral("X") : QString();
    }

    // Triggers a menu action answering the password box with `resposta` (nullptr: Cancel); the
    // title and prompt of the box, empty when none was shown.
    struct Caixa {
        QString titulo, rotulo;
        bool mostrada = false;
    };
    Caixa executa(QAction* acao, const char* resposta)
    {
        Caixa caixa;
        bool ativo = true;
        QTimer::singleShot(0, [&] {
            if (!ativo)
                return;
            auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            caixa.mostrada = true;
            caixa.titulo = dlg->windowTitle();
            caixa.rotulo = dlg->labelText();
            EXPECT_EQ(dlg->textEchoMode(), QLineEdit::Password);
            if (resposta) {
                dlg->setTextValue(QString::fromUtf8(resposta));
                dlg->accept();
            } else {
                dlg->reject();
            }
        });
        acao->trigger();
        processa();
        ativo = false;
        return caixa;
    }

    QVariant coluna(int produto, const char* nome)
    {
        return um(QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = :c").arg(QLatin1String(nome)), {{"c", produto}});
    }
    // The event-log rows of the bulk actions: text, option and user.
    QStringList eventos()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, cdOpcao, cdUsuario, DadosAlteracao FROM LogEventos "
                                                "ORDER BY cdSequencial"));
        q.executa();
        QStringList r;
        while (q.proxima()) {
            EXPECT_FALSE(q.valor(0).toString().contains(QLatin1String("CUSTEAR"), Qt::CaseInsensitive))
                << "the password never goes into the event log";
            EXPECT_FALSE(q.valor(3).toString().contains(QLatin1String("CUSTEAR"), Qt::CaseInsensitive));
            r << QStringLiteral("%1|%2|%3").arg(q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString());
        }
        return r;
    }
};

// The markup case and what stops the recalculation: a price of zero, a value that is not
// a number.
TEST(MarkupsMassa, MarkupPeloRegimeEPrecoZeradoOuInvalidoParam)
{
    using zv::cadprodutos::CustosTela;
    CustosTela base;
    base.LblCustoFinal = QStringLiteral("80,00");
    base.LblCustoFinal_A = QStringLiteral("62,00");
    base.LblAquisicao = QStringLiteral("50,00");
    base.LblIcmsC02 = QStringLiteral("18,00");
    base.LblIcmsC02_A = QStringLiteral("18,00");
    base.LblOutrosImpostos = QStringLiteral("5,00");
    base.LblOutrosImpostos_A = QStringLiteral("5,00");
    base.LblCustoFixo = QStringLiteral("7,00");
    base.LblCustoFixo_A = QStringLiteral("7,00");
    base.EdtMargem = QStringLiteral("25,00");
    base.EdtMargem_A = QStringLiteral("12,50");
    base.preco = QStringLiteral("100,00");
    base.precoAtacado = QStringLiteral("90,00");
    struct Caso {
        bool simples;
        const char* markup;
        const char* markupAtacado;
    } casos[] = {{true, "38,00", "31,11"}, {false, "20,00", "11,11"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.simples ? "Simples" : "outro regime");
        const auto m = zv::cadprodutos::calculaMarkups(base, c.simples);
        EXPECT_EQ(m.EdtMarkup, QString::fromLatin1(c.markup));
        EXPECT_EQ(m.EdtMarkup_A, QString::fromLatin1(c.markupAtacado));
        EXPECT_EQ(m.LblMargem, QStringLiteral("20,000"));
        EXPECT_EQ(m.LblMargem_A, QStringLiteral("7,750"));
    }
    struct Falha {
        QString CustosTela::*campo;
        const char* texto;
    } falhas[] = {{&CustosTela::preco, "0,00"}, {&CustosTela::precoAtacado, "0"}, {&CustosTela::EdtMargem, ""},
                  {&CustosTela::LblAquisicao, "abc"}};
    for (const Falha& f : falhas) {
        CustosTela c = base;
        c.*f.campo = QString::fromLatin1(f.texto);
        SCOPED_TRACE(f.texto);
        EXPECT_THROW(zv::cadprodutos::calculaMarkups(c, false), zv::Erro);
    }
}

// Phase 1 corrects the zero prices of the whole table; phase 2 stores, for every listed product,
// what the price page shows, with the corrected prices; the run is logged with the user.
TEST_F(MassaProduto, RecalculoCorrigePrecosZeradosEGravaOQueATelaCalcula)
{
    produtosDoRecalculo();
    TFrmCdProduto* t = abreListando();
    ASSERT_NE(t, nullptr);
    mensagens().limpa();
    const Caixa caixa = executa(t->GravaTrasf1, "custear");
    EXPECT_EQ(caixa.titulo, QStringLiteral("Somente p ser rodada uma vez"));
    EXPECT_EQ(caixa.rotulo, QStringLiteral("Entre com a senha!"));

    struct Valor {
        int produto;
        const char* campo;
        double valor;
        const char* porque;
    };
    const Valor valores[] = {
        // Phase 1, over the whole table.
        {40, "vlCompra", 0.10, ""},
        {50, "vlCompra", 0.10, "outside the list too"},
        {40, "vlAtacado", 10.0, ""},
        {40, "vlAtacadoNovo", 10.0, ""},
        {41, "vlAtacado", 9.0, ""},
        // Phase 2, the listed products only, from the corrected prices.
        {40, "nrCustoAquisicao", 0.10, ""},
        {40, "nrCustofinal_a", 0.10, ""},
        {40, "nrMarkup_A", 99.0, "wholesale priced at the retail 10,00"},
        {41, "nrCustoAquisicao", 5.0, ""},
        {41, "nrCustofinal_v", 8.30, ""},
        {41, "nrCustofinal_v_antes", 8.30, ""},
        {41, "nrMarkup_V", 17.0, ""},
        {41, "nrMargem", 20.48, ""},
        {41, "vlPreco", 10.0, "prices are not changed by phase 2"},
    };
    for (const Valor& v : valores)
        EXPECT_DOUBLE_EQ(coluna(v.produto, v.campo).toDouble(), v.valor) << v.produto << " " << v.campo << " " << v.porque;
    EXPECT_EQ(coluna(41, "nrCustofinal_a").toDouble(), coluna(41, "nrCustofinal_a_antes").toDouble());
    EXPECT_TRUE(coluna(50, "nrCustofinal_v").isNull());
    // The screen ends on the last product of the list.
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("41"));
    EXPECT_EQ(t->EdtMarkup->text(), QStringLiteral("17,00"));
    EXPECT_EQ(t->LblMargem->text(), QStringLiteral("1,700"));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Markup e margens recalculados em 2 produtos|1|7")});
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
}

// One listed product with a retail price of 0 cancels phase 2 whole; phase 1 stays.
TEST_F(MassaProduto, PrecoDeVarejoZeradoCancelaTodaASegundaFase)
{
    produtosDoRecalculo(0.0);
    TFrmCdProduto* t = abreListando();
    ASSERT_NE(t, nullptr);
    mensagens().limpa();
    executa(t->GravaTrasf1, "CUSTEAR");
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão cancelada"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(coluna(40, "vlCompra").toDouble(), 0.10) << "phase 1 stays committed";
    for (int p : {40, 41})
        for (const char* c : {"nrCustofinal_v", "nrCustoAquisicao", "nrMarkup_V", "nrMarkup_A"})
            EXPECT_TRUE(coluna(p, c).isNull()) << p << ' ' << c;
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Recálculo de markup e margens cancelado: nada gravado|1|7")});
}

// A failing phase 1 is reported with its reason and phase 2 does not run.
TEST_F(MassaProduto, PrimeiraFaseQueFalhaParaEAvisa)
{
    produtosDoRecalculo();
    // Only phase 1 writes the purchase price.
    sql(emPostgres()
            ? QStringLiteral("CREATE OR REPLACE FUNCTION zv_recusa_compra() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$")
            : QStringLiteral("CREATE TRIGGER tr_recusa_compra BEFORE UPDATE OF vlCompra ON Produto "
                             "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    if (emPostgres())
        sql(QStringLiteral("CREATE TRIGGER tr_recusa_compra BEFORE UPDATE OF vlCompra ON Produto FOR EACH ROW "
                           "EXECUTE FUNCTION zv_recusa_compra()"));
    TFrmCdProduto* t = abreListando();
    ASSERT_NE(t, nullptr);
    mensagens().limpa();
    executa(t->GravaTrasf1, "CUSTEAR");
    ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens().textos().at(0).startsWith(QStringLiteral("Os preços zerados não puderam ser corrigidos: ")));
    EXPECT_TRUE(mensagens().textos().at(0).endsWith(QStringLiteral("Markup e margens não foram recalculados.")));
    EXPECT_DOUBLE_EQ(coluna(40, "vlCompra").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(coluna(40, "vlAtacado").toDouble(), 0.0) << "phase 1 rolled back whole";
    EXPECT_TRUE(coluna(41, "nrCustofinal_v").isNull()) << "phase 2 did not run";
    EXPECT_EQ(eventos(),
              QStringList{QStringLiteral("Recálculo de markup e margens interrompido: preços zerados não corrigidos|1|7")});
}

// Both the change right and the maintenance password are needed; every refused try is logged
// with the user, never with what was typed.
TEST_F(MassaProduto, RecalculoPedeDireitoESenha)
{
    produtosDoRecalculo();
    TFrmCdProduto* t = abreListando();
    ASSERT_NE(t, nullptr);
    struct Caso {
        bool direito;
        const char* resposta; // nullptr: Cancel
        bool caixa;           // the password box was shown
        bool rodou;
        const char* evento;
        const char* mensagem;
    } casos[] = {
        {false, "CUSTEAR", false, false, "Recálculo de markup e margens negado: usuário sem permissão|13|7", "Acesso Negado!"},
        {true, "ERRADA", true, false, "Recálculo de markup e margens: senha de manutenção recusada|13|7", nullptr},
        {true, "CUSTEARX", true, false, "Recálculo de markup e margens: senha de manutenção recusada|13|7", nullptr},
        {true, nullptr, true, false, nullptr, nullptr},
        {true, "custear", true, true, "Markup e margens recalculados em 2 produtos|1|7", nullptr},
        {true, "CUSTEAR", true, true, "Markup e margens recalculados em 2 produtos|1|7", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.direito ? "com direito, " : "sem direito, ") + (c.resposta ? c.resposta : "Cancelar"));
        sql(QStringLiteral("UPDATE Produto SET nrCustofinal_v = NULL"));
        sql(QStringLiteral("DELETE FROM LogEventos"));
        mensagens().limpa();
        direitoDeAlterar(c.direito);
        const Caixa caixa = executa(t->GravaTrasf1, c.resposta);
        EXPECT_EQ(caixa.mostrada, c.caixa);
        EXPECT_EQ(!coluna(41, "nrCustofinal_v").isNull(), c.rodou);
        EXPECT_EQ(eventos(), c.evento ? QStringList{QString::fromUtf8(c.evento)} : QStringList());
        EXPECT_EQ(mensagens().textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
}

// The password is a setting: the default word's hash is written when the key is missing, another
// hash put there replaces the word, and a word written in the clear never unlocks.
TEST_F(MassaProduto, SenhaDeManutencaoEhUmHashNoQuillonIni)
{
    using zv::cadprodutos::confereSenhaManutencao;
    const QString secao = QStringLiteral("Seguranca"), chave = QStringLiteral("SenhaManutencao");
    EXPECT_TRUE(LeIniQuillon(secao, chave).isEmpty());
    EXPECT_FALSE(confereSenhaManutencao(QString(), true));
    EXPECT_TRUE(confereSenhaManutencao(QStringLiteral("custear"), true));
    const QString gravado = LeIniQuillon(secao, chave);
    EXPECT_TRUE(SenhaUsuario::ehHash(gravado));
    EXPECT_FALSE(gravado.contains(Senha, Qt::CaseInsensitive));
    struct Caso {
        const char* digitada;
        bool semCaixa;
        bool aceita;
    } casos[] = {{"CUSTEAR", false, true},     {"custear", false, false},     {"Custear", true, true},
                 {"CUSTEARABC", true, false}, {"CUSTEAR   XYZ", false, false}, {"CUSTEA", true, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(confereSenhaManutencao(QString::fromUtf8(c.digitada), c.semCaixa), c.aceita)
            << c.digitada << (c.semCaixa ? " sem caixa" : " exata");

    GravaIniQuillon(secao, chave, SenhaUsuario::geraHash(QStringLiteral("OFICINA")));
    EXPECT_TRUE(confereSenhaManutencao(QStringLiteral("oficina"), true));
    EXPECT_FALSE(confereSenhaManutencao(Senha, true)) << "the default word no longer opens";
    GravaIniQuillon(secao, chave, Senha);
    EXPECT_FALSE(confereSenhaManutencao(Senha, false)) << "a word in the clear is no hash";
}

// The whole typed text is compared: a password longer than ten characters opens with all of it
// only, and a ten-character one never opens with text added after it.
TEST_F(MassaProduto, SenhaDeManutencaoComparadaInteira)
{
    using zv::cadprodutos::confereSenhaManutencao;
    const struct {
        const char* guardada;
        const char* digitada;
        bool semCaixa;
        bool aceita;
    } casos[] = {
        {"OFICINA-CENTRAL", "oficina-central", true, true},
        {"OFICINA-CENTRAL", "OFICINA-CENTRAL", false, true},
        {"OFICINA-CENTRAL", "OFICINA-CE", false, false},
        {"OFICINA123", "OFICINA123", false, true},
        {"OFICINA123", "OFICINA123XYZ", false, false},
        {"OFICINA123", "oficina123 qualquer", true, false},
    };
    for (const auto& c : casos) {
        GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("SenhaManutencao"),
                        SenhaUsuario::geraHash(QString::fromUtf8(c.guardada)));
        EXPECT_EQ(confereSenhaManutencao(QString::fromUtf8(c.digitada), c.semCaixa), c.aceita)
            << c.guardada << " / " << c.digitada;
    }
}

// The MVA of each product's supplier state goes into the retained MVA of the products with
// situation 060 or 0500 only, over every product whatever the list shows.
TEST_F(MassaProduto, ColarMvaSoNasSituacoesRetidasDeTodosOsProdutos)
{
    EstadoLogin().ramoAtividade = QStringLiteral("A");
    sql(QStringLiteral("INSERT INTO Estado (dsUf, nmEstado, nrMVA) VALUES ('MG', 'MINAS GERAIS', 45.5) "
                       "ON CONFLICT (dsUf) DO UPDATE SET nrMVA = excluded.nrMVA"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'ATACADO RIO', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (300, 'N')"));
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUF, dsCidade) VALUES (300, 'RJ', 'NITEROI')"));
    struct Caso {
        int codigo;
        const char* situacao;
        int fornecedor;
        QVariant mva; // afterwards; null: none
    } casos[] = {{60, "060", 100, 45.5},    {61, "0500", 100, 45.5}, {62, "000", 100, 7.0},
                 {63, "060", 300, QVariant()}, {64, "0102", 100, 7.0}, {70, "060", 100, 45.5}};
    for (const Caso& c : casos)
        produto({c.codigo, QStringLiteral("PECA %1").arg(c.codigo),
                 {{QStringLiteral("dsSituacaoTributaria"), QString::fromLatin1(c.situacao)},
                  {QStringLiteral("cdPessoa"), c.fornecedor},
                  {QStringLiteral("MVASTRET"), 7.0},
                  {QStringLiteral("dsCodTributacao"), QStringLiteral("Z0")},
                  {QStringLiteral("vlCompra"), 5.0}}});
    TFrmCdProduto* t = abreListando(QStringLiteral("6"));
    ASSERT_NE(t, nullptr);
    mensagens().limpa();

    // Case matters here: only the capital word opens.
    Caixa caixa = executa(t->ColarMVAdocadastrodeestadossomentepAutopeas1, "custear");
    EXPECT_EQ(caixa.titulo, QStringLiteral("Somente p ser rodada uma vez,e somente para autopeças"));
    EXPECT_EQ(caixa.rotulo, QStringLiteral("Entre com a senha!"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Senha inválida!!!")});
    EXPECT_DOUBLE_EQ(coluna(60, "MVASTRET").toDouble(), 7.0);

    mensagens().limpa();
    sql(QStringLiteral("DELETE FROM LogEventos"));
    executa(t->ColarMVAdocadastrodeestadossomentepAutopeas1, "CUSTEAR");
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    for (const Caso& c : casos) {
        const QVariant mva = coluna(c.codigo, "MVASTRET");
        if (c.mva.isNull())
            EXPECT_TRUE(mva.isNull()) << c.codigo;
        else
            EXPECT_DOUBLE_EQ(mva.toDouble(), c.mva.toDouble()) << c.codigo;
    }
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("MVA do cadastro de estados colado em 6 produtos|1|7")});
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 6) << "the paste's list stays until the next search";
}

// Outside auto parts, or without the change right, the paste asks for no password and changes nothing.
TEST_F(MassaProduto, ColarMvaSoParaAutopecasComDireito)
{
    sql(QStringLiteral("INSERT INTO Estado (dsUf, nmEstado, nrMVA) VALUES ('MG', 'MINAS GERAIS', 45.5) "
                       "ON CONFLICT (dsUf) DO UPDATE SET nrMVA = excluded.nrMVA"));
    produto({60, QStringLiteral("PECA"),
             {{QStringLiteral("dsSituacaoTributaria"), QStringLiteral("060")}, {QStringLiteral("MVASTRET"), 7.0}}});
    struct Caso {
        const char* ramo;
        bool direito;
        const char* mensagem;
        const char* evento;
    } casos[] = {{"O", true, "Disponível somente para Autopeças", nullptr},
                 {"A", false, "Acesso Negado!", "Colar MVA do cadastro de estados negado: usuário sem permissão|13|7"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ramo);
        EstadoLogin().ramoAtividade = QString::fromLatin1(c.ramo);
        TFrmCdProduto* t = abreListando(QStringLiteral("6"));
        ASSERT_NE(t, nullptr);
        direitoDeAlterar(c.direito);
        mensagens().limpa();
        sql(QStringLiteral("DELETE FROM LogEventos"));
        const Caixa caixa = executa(t->ColarMVAdocadastrodeestadossomentepAutopeas1, "CUSTEAR");
        EXPECT_FALSE(caixa.mostrada);
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(eventos(), c.evento ? QStringList{QString::fromUtf8(c.evento)} : QStringList());
        EXPECT_DOUBLE_EQ(coluna(60, "MVASTRET").toDouble(), 7.0);
        fecha(QStringLiteral("MiProdutos"));
        direitoDeAlterar(true);
    }
}

} // namespace
