// The collection report: which open installments each option lists under its filters, the region
// by its code (options 0 and 1) or as the first letters of the city (option 2), the filter line,
// and the workbook and prints of the screen.
#include "reports/finance/cobranca/FrmCobranca.h"
#include "reports/finance/cobranca/RelatorioCobranca.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TesteCobranca.h"

#include "frame/store/NEGLoja.h"
#include "platform/db/Consulta.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

class CobrancaTeste : public TesteCobranca {
protected:
    void SetUp() override
    {
        TesteCobranca::SetUp();
        sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (10, 'CENTRO'), (20, 'SUL')"));
        // Ana lives in region 10; Bia in region 20 but in a city named like region 10; Caio has no
        // customer row.
        devedor({1, "ANA", "F", "RECIFE", 10});
        devedor({2, "BIA", "F", "CENTRO NOVO", 20});
        devedor({3, "CAIO", "F", "RECIFE", 0});
        parcela({"A1", 1, "E", "100", -10, {}, false, 90});
        parcela({"A2", 1, "X", "50", -3, {}, false, 91});
        parcela({"B1", 2, "E", "300", -2, {}, false, 91});
        parcela({"C1", 3, "E", "999"});
        parcela({"Y1", 1, "Y", "40"});
        parcela({"K1", 1, "E", "40", -5, 7});
        // Settled by its amounts though without payment date: left out.
        parcela({"Z1", 1, "E", "25"});
        sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 25 WHERE dsLancamento = 'Z1'"));
        sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone) VALUES (1, 1, '8133330000'), (2, 1, '81999990000')"));
    }
    FiltroCobranca filtro(OpcaoCobranca opcao)
    {
        FiltroCobranca f;
        f.opcao = opcao;
        f.vencimentoDe = hoje.addDays(-1800);
        f.vencimentoAte = hoje;
        return f;
    }
    // "code:document:balance" per row (options 0 and 1) or "code:balance" (option 2).
    QStringList linhas(const FiltroCobranca& f)
    {
        zv::db::Consulta q(db());
        abreCobranca(q, f);
        QStringList r;
        const bool devedores = f.opcao == OpcaoCobranca::MaioresDevedores;
        while (q.proxima())
            r << (devedores ? QStringLiteral("%1:%2").arg(q.valor(0).toInt()).arg(Currency::deVariant(q.valor(2)).formata(2, false))
                            : QStringLiteral("%1:%2:%3").arg(q.valor(0).toInt()).arg(q.valor(3).toString(),
                                                                                      Currency::deVariant(q.valor(6)).formata(2, false)));
        return r;
    }
};

// The options under their filters: options 0 and 1 take the customer's region code, option 2 the
// region's description as the first letters of the customer's city (whatever his region code);
// the collector is the sale's salesman (option 0) or the customer's (option 1).
TEST_F(CobrancaTeste, FiltrosDasOpcoes)
{
    using O = OpcaoCobranca;
    const struct { const char* nome; O opcao; int regiao; const char* dsRegiao; int cobrador; const char* cidade; QStringList esperado; } casos[] = {
        {"todos", O::VendedorDaVenda, 0, "", 0, "", {"1:A1/1:100,00", "1:A2/1:50,00", "2:B1/1:300,00"}},
        {"regiao", O::VendedorDaVenda, 10, "CENTRO", 0, "", {"1:A1/1:100,00", "1:A2/1:50,00"}},
        {"vendedor da venda", O::VendedorDaVenda, 0, "", 91, "", {"1:A2/1:50,00", "2:B1/1:300,00"}},
        {"vendedor do cliente", O::VendedorDoCliente, 0, "", 90, "", {"1:A1/1:100,00", "1:A2/1:50,00", "2:B1/1:300,00"}},
        {"cidade", O::VendedorDaVenda, 0, "", 0, "CENTRO NOVO", {"2:B1/1:300,00"}},
        {"devedores", O::MaioresDevedores, 0, "", 0, "", {"2:300,00", "1:150,00"}},
        {"devedores da regiao", O::MaioresDevedores, 10, "CENTRO", 0, "", {"2:300,00"}},
        {"devedores de outra regiao", O::MaioresDevedores, 20, "SUL", 0, "", {}},
        {"devedores de uma cidade", O::MaioresDevedores, 0, "rec", 0, "", {"1:150,00"}},
    };
    for (const auto& c : casos) {
        FiltroCobranca f = filtro(c.opcao);
        f.cdRegiao = c.regiao;
        f.regiao = QString::fromUtf8(c.dsRegiao);
        f.cdCobrador = c.cobrador;
        f.cidade = QString::fromUtf8(c.cidade);
        EXPECT_EQ(linhas(f), c.esperado) << c.nome;
    }
    // The emission window, when asked.
    FiltroCobranca f = filtro(OpcaoCobranca::VendedorDaVenda);
    f.usaEmissao = true;
    f.emissaoDe = f.emissaoAte = hoje;
    EXPECT_TRUE(linhas(f).isEmpty());
}

TEST_F(CobrancaTeste, LinhaDoFiltro)
{
    FiltroCobranca f = filtro(OpcaoCobranca::VendedorDaVenda);
    f.vencimentoDe = QDate(2024, 1, 1);
    f.vencimentoAte = QDate(2024, 12, 31);
    EXPECT_EQ(linhaFiltroCobranca(f), QStringLiteral("Vencimento: de 01/01/2024 a 31/12/2024,"));
    f.cdRegiao = 10;
    f.cdCobrador = 91;
    f.cobrador = QStringLiteral("JOSE");
    f.cidade = QStringLiteral("RECIFE");
    f.estado = QStringLiteral("PE");
    EXPECT_EQ(linhaFiltroCobranca(f),
              QStringLiteral("Região: , Vendedor/Cobrador: JOSE, RECIFE-PE, Vencimento: de 01/01/2024 a 31/12/2024,"));
}

// The screen: option 2 with a region exports the customers of the cities named like it under the
// filter line and previews them under "Cidade:"; a region code that is not a number is refused;
// option 0 prints per customer, headed by "Devedor", with phones and totals.
TEST_F(CobrancaTeste, TelaExportaEImprime)
{
    auto* t = abre<TFrmImpCobranca>("MiCobranca", 837);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CbxCidade->count(), 2);
    EXPECT_FALSE(t->DtEInicial->isEnabled());
    t->CheckBox1->setChecked(true);
    EXPECT_TRUE(t->DtEInicial->isEnabled());
    t->CheckBox1->setChecked(false);

    t->Rgtipo->button(2)->setChecked(true);
    t->CbxCidade->setCurrentIndex(0);
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("CENTRO"));
    EXPECT_EQ(t->EdtCdregiao->text(), QStringLiteral("10"));
    t->CbxExcel->setChecked(true);
    QString aberto;
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberto = a; });
    zv::teste::clica(t->BtnMdImprimir);
    TNEGLoja::defineAbridorPlanilha({});
    ASSERT_FALSE(aberto.isEmpty());
    {
        const zv::planilha::LeitorXlsx x(aberto);
        const QString filtros = QStringLiteral("Filtros: Região: CENTRO, Vencimento: de %1 a %2,")
                                    .arg(hoje.addDays(-1800).toString(QStringLiteral("dd/MM/yyyy")), hoje.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(x.texto(4, 1), filtros);
        EXPECT_EQ(x.texto(5, 1), QStringLiteral("Código"));
        EXPECT_EQ(x.texto(5, 3), QStringLiteral("Saldo"));
        EXPECT_EQ(x.texto(6, 2), QStringLiteral("BIA"));
        EXPECT_DOUBLE_EQ(x.valor(6, 3).toDouble(), 300.0);
        EXPECT_EQ(x.ultimaLinha(), 6);
    }
    QFile::remove(aberto);
    t->CbxExcel->setChecked(false);
    {
        const auto devedores = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, {});
        ASSERT_TRUE(devedores);
        EXPECT_EQ(devedores->textosDe(QStringLiteral("QRLabel14")), QStringList{QStringLiteral("Cobrador:  Cidade: CENTRO")});
        EXPECT_EQ(devedores->textosDe(QStringLiteral("QRDBNome")), QStringList{QStringLiteral("BIA")});
    }
    t->CbxExcel->setChecked(true);

    t->EdtCdregiao->setText(QStringLiteral("1x"));
    zv::teste::clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Código de região inválido!"));

    t->CbxExcel->setChecked(false);
    t->Rgtipo->button(0)->setChecked(true);
    t->CbxCidade->setCurrentIndex(-1);
    t->CbxCidade->setEditText(QString());
    EXPECT_TRUE(t->EdtCdregiao->text().isEmpty());
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("financeiro-cobranca-rel.png"));
    ASSERT_TRUE(paginas);
    EXPECT_TRUE(paginas->textos().contains(QStringLiteral("Devedor")));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBDocumento")),
              (QStringList{QStringLiteral("A1/1"), QStringLiteral("A2/1"), QStringLiteral("B1/1")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QrlFones")),
              (QStringList{QStringLiteral("Fone(s): 8133330000 * 81999990000"), QStringLiteral("Fone(s): ")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRExpr7")), (QStringList{QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("2")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRExprTotal")), (QStringList{QStringLiteral("R$ 150,00"), QStringLiteral("R$ 300,00")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRExprGeral")), QStringList{QStringLiteral("R$ 450,00")});
}

// A name typed over the chosen salesman, as the user types it and clicks the button: a salesman's
// name (in any case) prints his rows under his name; a name of nobody is refused and prints nothing
// (every salesman's rows were printed under "Cobrador: " and the name typed).
TEST_F(CobrancaTeste, NomeDigitadoSobreOVendedorEscolhido)
{
    devedor({90, "JOSE", "F", "RECIFE", 0, "U"});
    devedor({91, "LUIZ", "F", "RECIFE", 0, "U"});
    sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (90, 'JOSE'), (91, 'LUIZ')"));
    auto* t = abre<TFrmImpCobranca>("MiCobranca", 837);
    ASSERT_NE(t, nullptr);
    t->Rgtipo->button(0)->setChecked(true);
    struct Caso {
        const char* digitado;
        const char* cobrador; // the caption printed; none: refused
        QStringList documentos;
    };
    for (const Caso& c : {Caso{"LUIZ", "Cobrador: LUIZ", {"A2/1", "B1/1"}}, Caso{"luiz", "Cobrador: LUIZ", {"A2/1", "B1/1"}},
                          Caso{"NINGUEM", nullptr, {}}}) {
        SCOPED_TRACE(c.digitado);
        // Typed into the active window, so that leaving the box is seen.
        t->window()->show();
        t->window()->activateWindow();
        zv::teste::processa();
        t->CbxNome->setCurrentIndex(t->CbxNome->findText(QStringLiteral("JOSE")));
        ASSERT_EQ(t->EdtCdCobrador->text(), QStringLiteral("90"));
        zv::teste::digitaSobre(t->CbxNome, QString::fromUtf8(c.digitado));
        mensagens().limpa();
        const auto paginas = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BtnMdImprimir); }, {});
        if (!c.cobrador) {
            EXPECT_FALSE(paginas);
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um vendedor da lista!")});
            continue;
        }
        ASSERT_TRUE(paginas);
        EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLabel14")), QStringList{QString::fromUtf8(c.cobrador)});
        EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBDocumento")), c.documentos);
    }
}

// A region typed over the chosen one, as the user types it and clicks the button: a region of the
// list (in any case) prints its customers under its name; a name of no region is refused and prints
// nothing (every region's rows were printed under "Região: " and the name typed); the largest
// debtors take the text as it is, the first letters of the customers' city.
TEST_F(CobrancaTeste, RegiaoDigitadaSobreAEscolhida)
{
    auto* t = abre<TFrmImpCobranca>("MiCobranca", 837);
    ASSERT_NE(t, nullptr);
    struct Caso {
        int opcao;
        const char* digitado;
        const char* legenda; // the caption printed; none: refused
        QStringList linhas;  // documents (options 0 and 1) or names (option 2)
    };
    for (const Caso& c : {Caso{0, "SUL", "Cobrador:  Região: SUL", {"B1/1"}}, Caso{1, "sul", "Cobrador:  Região: SUL", {"B1/1"}},
                          Caso{0, "NORTE", nullptr, {}}, Caso{1, "NORTE", nullptr, {}},
                          Caso{2, "CENTRO N", "Cobrador:  Cidade: CENTRO N", {"BIA"}}}) {
        SCOPED_TRACE(std::to_string(c.opcao) + c.digitado);
        // Typed into the active window, so that leaving the box is seen.
        t->window()->show();
        t->window()->activateWindow();
        zv::teste::processa();
        t->Rgtipo->button(c.opcao)->setChecked(true);
        t->CbxCidade->setCurrentIndex(t->CbxCidade->findText(QStringLiteral("CENTRO")));
        ASSERT_EQ(t->EdtCdregiao->text(), QStringLiteral("10"));
        zv::teste::digitaSobre(t->CbxCidade, QString::fromUtf8(c.digitado));
        mensagens().limpa();
        const auto paginas = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BtnMdImprimir); }, {});
        if (!c.legenda) {
            EXPECT_FALSE(paginas);
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione uma região da lista!")});
            continue;
        }
        ASSERT_TRUE(paginas);
        EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLabel14")), QStringList{QString::fromUtf8(c.legenda)});
        EXPECT_EQ(paginas->textosDe(c.opcao == 2 ? QStringLiteral("QRDBNome") : QStringLiteral("QRDBDocumento")), c.linhas);
    }
}

// The longest address and observation the columns can hold print whole: the customer's address
// and an installment's observation (a slip number, documents) wrap instead of being cut.
TEST_F(CobrancaTeste, EnderecoEObservacaoLongosImpressosInteiros)
{
    sql(QStringLiteral("UPDATE Endereco SET nmLogradouro = :R, dsComplemento = :C, dsBairro = :B, dsCidade = :CI WHERE cdPessoa = 1"),
        {{"R", QStringLiteral("AVENIDA GOVERNADOR AGAMENON MAGALHAES 9")}, {"C", QStringLiteral("BLOCO 12 APTO 1203 B")},
         {"B", QStringLiteral("ESPINHEIRO DE CIMA E DE BAIXO9")}, {"CI", QStringLiteral("SAO LOURENCO DA MATA DO NORTE E DO SUL 9")}});
    QString obs;
    while (obs.size() < 480)
        obs += QStringLiteral("DOC %1 PAGO EM CHEQUE; ").arg(obs.size() + 1000000);
    sql(QStringLiteral("UPDATE Parcela SET dsObservacao = :O WHERE dsLancamento = 'A1'"), {{"O", obs.left(500)}});
    auto* t = abre<TFrmImpCobranca>("MiCobranca", 837);
    ASSERT_NE(t, nullptr);
    t->Rgtipo->button(0)->setChecked(true);
    const auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnMdImprimir); }, QStringLiteral("financeiro-cobranca-longos.png"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(zv::teste::textosCortados(*paginas), QStringList());
}

} // namespace

// The largest debtors list a customer by the whole name the registry holds (40 characters), not
// its first 31: two customers alike up to there read apart.
TEST_F(CobrancaTeste, MaioresDevedoresComONomeInteiro)
{
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA LIMA");
    ASSERT_EQ(nome.size(), 40);
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 2"), {{"n", nome}});
    zv::db::Consulta q(db());
    abreCobranca(q, filtro(OpcaoCobranca::MaioresDevedores));
    QStringList nomes;
    while (q.proxima())
        nomes << q.valor(1).toString();
    EXPECT_TRUE(nomes.contains(nome)) << nomes.join(QStringLiteral(" | ")).toStdString();
}
