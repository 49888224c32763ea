// The printed cheque list and the exchanged-cheques report with interest, as laid out.
#include "PreviaRelatorio.h"
#include "SementesBanco.h"
#include "TesteBanco.h"
#include "cash/relcheques/ImprimeRelCheques.h"

using namespace zv::caixa;

namespace {

// Runs the two cheque print routines against a seeded test database and checks the texts of the
// laid-out pages by component name. SetUp stores the people and the bank that the cheques refer
// to; each printing test then adds its cheques, builds a request and calls the routine inside
// previa, which yields the page model, or null when no report came out. The list asks its
// questions while it prints, so the answers have to be queued before the call. Requests carry the
// list's total and the interest rate as ready text.
class RelChequeImpressao : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        zv::teste::insere(db(), QStringLiteral("Pessoa"), {{"cdPessoa", 1}, {"nmPessoa", QStringLiteral("ALFA MERCADO")}});
        zv::teste::insere(db(), QStringLiteral("Pessoa"), {{"cdPessoa", 2}, {"nmPessoa", QStringLiteral("BETA")}});
        // Only person 1 gets a legal name. Person 2 has no row here, so one list can show both the
        // legal name and the fallback to nmPessoa.
        zv::teste::insere(db(), QStringLiteral("P_Juridica"), {{"cdPessoa", 1}, {"nmRazao", QStringLiteral("ALFA COMERCIO DE ALIMENTOS LTDA")}});
        sementes::banco(db(), 341, QStringLiteral("ITAU"));
    }
    // Inserts one cheque, with 341 fixed as its own bank. The number is padded to six digits, so
    // codigo 1 is stored as 000001, and valor is text with a decimal comma. The last three
    // arguments default to a null QVariant for a cheque without those data. troca fills cdTroca,
    // the bank of the exchange, which is independent of cdBanco.
    void cheque(int codigo, int pessoa, const char* status, const char* debCred, const char* valor, const QDate& bomPara,
                const QVariant& compensacao = {}, const QVariant& troca = {}, const QVariant& prorrogado = {})
    {
        zv::teste::insere(db(), QStringLiteral("Cheque"),
                          {{"nrCodigo", codigo}, {"cdPessoa", pessoa}, {"cdBanco", 341}, {"nrConta", QStringLiteral("777")},
                           {"dsCheque", QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'))}, {"dsComp", QStringLiteral("006")},
                           {"dsStatus", QString::fromLatin1(status)}, {"dsDeb_Cred", QString::fromLatin1(debCred)},
                           {"vlCheque", zv::Currency::deTexto(QString::fromLatin1(valor)).paraVariant()}, {"dtBomPara", bomPara},
                           {"dtCompensacao", compensacao}, {"cdTroca", troca}, {"dtProrrogado", prorrogado},
                           {"CpfCnpj", QStringLiteral("12345678000190")}, {"dsVendedor", QStringLiteral("JOÃO")},
                           {"dsCorrentista", QStringLiteral("TITULAR ")}, {"dsMemo", QStringLiteral("Observação do cheque ") + QString::number(codigo)}});
    }
    // The total is text handed to the printout, not a sum of the cheques; a test that checks it
    // has to replace the 0,00.
    PedidoListaCheques pedido(bool emitidos)
    {
        PedidoListaCheques p;
        p.filtro.emitidos = emitidos;
        p.filtro.de = QDate(2026, 3, 1);
        p.filtro.ate = QDate(2026, 3, 31);
        p.textoTipo = emitidos ? QStringLiteral("Emitidos") : QStringLiteral("Recebidos");
        p.textoSituacao = QStringLiteral("Todos");
        p.total = QStringLiteral("0,00");
        return p;
    }
    // Returns null when nothing was laid out and takes the page picture only when there is a
    // model, so callers must assert the result before reading it.
    std::shared_ptr<zv::rel::ModeloPaginas> lista(const PedidoListaCheques& p, const QString& foto)
    {
        auto m = zv::teste::previa([&] { imprimeListaCheques(p, nullptr); }, foto);
        if (m)
            zv::teste::fotoPagina(*m, 0, QStringLiteral("pagina_") + foto);
        return m;
    }
    static bool tem(const zv::rel::ModeloPaginas& m, const QString& texto) { return m.textos().contains(texto); }
};

TEST_F(RelChequeImpressao, ListaDeRecebidosComObservacaoERazaoSocial)
{
    cheque(1, 1, "A", "C", "1500,00", QDate(2026, 3, 10));
    cheque(2, 2, "A", "C", "20,00", QDate(2026, 3, 11));
    PedidoListaCheques p = pedido(false);
    // 1500,00 + 20,00, already formatted with the thousands point as QRLblTotal is expected to
    // show it.
    p.total = QStringLiteral("1.520,00");
    mensagens().responde({true, false}); // observations: yes; fantasy name: no (legal name)
    auto m = lista(p, QStringLiteral("relcheque_recebidos.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(mensagens().textos(),
              (QStringList{QStringLiteral("Deseja imprimir o campo observação dos cheques?"),
                           QStringLiteral("Selecione SIM para impirimir o Nome de Fantasia e NÃO para impressão da Razao Social?")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Relatório de Cheques")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblLan")), QStringList{QStringLiteral("Recebidos")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblCliente")), QStringList{QStringLiteral("Cliente")});
    EXPECT_TRUE(tem(*m, QStringLiteral("Vendedor")));
    // The legal name where there is one, the registered name otherwise.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlRazao")),
              (QStringList{QStringLiteral("ALFA COMERCIO DE ALIMENTOS LTDA"), QStringLiteral("BETA")}));
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRDBCorrentista")).isEmpty());
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlCPFCNPJ")).value(0), QStringLiteral("12.345.678/0001-90"));
    // One memo per cheque, because the first question was answered yes; the issued list below
    // answers no and expects none.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRMemo1")).size(), 2);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBValor")), (QStringList{QStringLiteral("1.500,00"), QStringLiteral("20,00")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotal")), QStringList{QStringLiteral("1.520,00")});
}

TEST_F(RelChequeImpressao, ListaDeEmitidosSemObservacaoETrocadosComBanco)
{
    cheque(1, 1, "A", "D", "10,00", QDate(2026, 3, 10));
    // Differs from the first cheque only in its number. Two detail rows are needed to measure the
    // distance between them further down.
    cheque(2, 1, "A", "D", "10,00", QDate(2026, 3, 10));
    mensagens().responde({false, true});
    auto m = lista(pedido(true), QStringLiteral("relcheque_emitidos.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblCliente")), QStringList{QStringLiteral("Emitente")});
    for (const char* oculto : {"Vendedor", "Titular", "CPF"})
        EXPECT_FALSE(tem(*m, QString::fromLatin1(oculto))) << oculto;
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlCPFCNPJ")).size(), 2); // the values still print
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRMemo1")).isEmpty());
    // This column shows nmPessoa of person 1, although the cheques' own dsCorrentista holds
    // "TITULAR ". The second answer, yes, asked for the fantasy name, so the legal name must not
    // appear either.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCorrentista")), (QStringList{QStringLiteral("ALFA MERCADO"), QStringLiteral("ALFA MERCADO")}));
    // Without the memo the detail keeps its two lines in 8,5 mm.
    const auto* a = m->item(0, QStringLiteral("QRDBCheque"));
    ASSERT_NE(a, nullptr);
    // Stays -1 if no second row is found, which makes the distance negative and fails the check
    // instead of passing unnoticed.
    double segundo = -1;
    for (const auto& i : m->paginas[0].itens)
        if (i.nome == QLatin1String("QRDBCheque") && i.ret.top() > a->ret.top() + 0.1)
            segundo = i.ret.top();
    EXPECT_NEAR(segundo - a->ret.top(), 8.5, 0.01);

    // From here on only the wording of the situation is checked, without printing: "T" appends the
    // exchange bank in parentheses.
    PedidoListaCheques t = pedido(false);
    t.filtro.situacao = QStringLiteral("T");
    t.textoSituacao = QStringLiteral("Trocados no Banco");
    t.textoBancoTroca = QStringLiteral("ITAU");
    EXPECT_EQ(situacaoImpressa(t), QStringLiteral("Trocados no Banco (ITAU)"));
    // The same request is reused, so textoBancoTroca still holds "ITAU"; the expected text shows
    // that "D" ignores it and appends the returned-cheque situation after a dash.
    t.filtro.situacao = QStringLiteral("D");
    t.textoSituacao = QStringLiteral("Devolvidos");
    t.textoSitDevolvido = QStringLiteral("Devolvido não pago");
    EXPECT_EQ(situacaoImpressa(t), QStringLiteral("Devolvidos - Devolvido não pago"));
}

// Grouped by date for deposit; interest at 3 % a month: 1000,00 cleared 10 days later gives 10,00;
// a cheque without a clearing date has no days and no interest.
TEST_F(RelChequeImpressao, TrocadosComJurosPorGrupoETotal)
{
    // Passed as the last argument of cheque(), so it is stored in dtProrrogado; the bank code
    // before it goes to cdTroca.
    const QDate troca(2026, 3, 5);
    // 20/03 minus 10/03 is 10 days, and 1000,00 x 3 % x 10 / 30 = 10,00: simple interest on a
    // month of 30 days.
    cheque(1, 1, "T", "C", "1000,00", QDate(2026, 3, 10), QDate(2026, 3, 20), 341, troca);
    cheque(2, 2, "T", "C", "500,00", QDate(2026, 3, 10), QDate(2026, 3, 10), 341, troca);
    cheque(3, 2, "T", "C", "300,00", QDate(2026, 3, 12), QVariant(), 341, troca);
    // Must stay out of the report. If it were let in, the 12/03 group would show 600,00 instead of
    // 300,00 and the total 2.100,00.
    cheque(4, 2, "T", "C", "300,00", QDate(2026, 3, 12), QDate(2026, 3, 12), 1, troca); // another bank

    PedidoChequesTrocados p;
    p.de = QDate(2026, 3, 1);
    p.ate = QDate(2026, 3, 31);
    p.taxa = QStringLiteral("3,00");
    // cdBanco is still empty, so the routine has to stop with a message and produce no pages.
    EXPECT_EQ(zv::teste::previa([&] { imprimeChequesTrocados(p, nullptr); }, QStringLiteral("x.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione o banco da troca dos cheques!"));

    // The code is text and may carry spaces around it; it still has to select the cheques
    // exchanged at 341.
    p.cdBanco = QStringLiteral(" 341 ");
    auto m = zv::teste::previa([&] { imprimeChequesTrocados(p, nullptr); }, QStringLiteral("relcheque_trocados.png"));
    ASSERT_NE(m, nullptr);
    zv::teste::fotoPagina(*m, 0, QStringLiteral("pagina_relcheque_trocados.png"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")),
              QStringList{QStringLiteral("Relatório de cheques trocados no período de: 01/03/2026 a 31/03/2026")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlTaxaJuros")), QStringList{QStringLiteral("Taxa de Juros: 3,00%")});
    // One date per group. Despite the component's name, the values are those of dtBomPara, not the
    // 05/03 stored above.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBDataTroca")), (QStringList{QStringLiteral("10/03/2026"), QStringLiteral("12/03/2026")}));
    // Within the 10/03 group the 500,00 cheque prints before the 1000,00 one, the reverse of the
    // order of insertion, so the interest reads 0,00 and then 10,00.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlJuros")), (QStringList{QStringLiteral("0,00"), QStringLiteral("10,00"), QStringLiteral("0,00")}));
    // A cheque cleared on its deposit date prints "0", while one without a clearing date prints an
    // empty text; both carry 0,00 of interest.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlDias")), (QStringList{QStringLiteral("0"), QStringLiteral("10"), QString()}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprParcial")), (QStringList{QStringLiteral("R$ 1.500,00"), QStringLiteral("R$ 300,00")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlJurosPArcial")), (QStringList{QStringLiteral("10,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotal")), QStringList{QStringLiteral("R$ 1.800,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlJurosTotal")), QStringList{QStringLiteral("10,00")});
}

} // namespace
