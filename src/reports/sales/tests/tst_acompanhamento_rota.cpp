// Customers by route: the store's state first, the ticked cities and their districts, the
// customer type taken from its entry only, the grouped print with its phone cells.
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TestePrincipal.h"
#include "frame/forms/FuncoesGrade.h"
#include "reports/sales/acompanhamento/ClientesRota.h"
#include "reports/sales/acompanhamento/RegistroAcompanhamento.h"
#include "reports/sales/acompanhamento/relClienteRota.h"

#include <QComboBox>

using zv::teste::insere;

// Three cities in two states, two routes, two customer types and five customers. Tests change the
// boxes and city ticks of the screen and compare the names that reach the print, so the expected
// lists rest on these rows and on the store being in BA.
class ClientesRotaTela : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        zv::relvendas::registraTelasAcompanhamento();
        p->show();
        struct Cidade { const char* cd; const char* nome; const char* uf; };
        for (const Cidade& c : {Cidade{"2927408", "SALVADOR", "BA"}, Cidade{"2910800", "FEIRA DE SANTANA", "BA"},
                                Cidade{"2800308", "ARACAJU", "SE"}})
            insere(db(), QStringLiteral("Municipio"), {{QStringLiteral("cdMunicipio"), QString::fromLatin1(c.cd)},
                                                       {QStringLiteral("dsMunicipio"), QString::fromLatin1(c.nome)},
                                                       {QStringLiteral("dsUF"), QString::fromLatin1(c.uf)}});
        for (const auto& [cd, nome] : {std::pair{1, "ROTA NORTE"}, std::pair{2, "ROTA SUL"}})
            insere(db(), QStringLiteral("Regiao"), {{QStringLiteral("cdRegiao"), cd}, {QStringLiteral("dsRegiao"), QString::fromLatin1(nome)}});
        for (const auto& [cd, nome] : {std::pair{1, "VAREJO"}, std::pair{2, "ATACADO"}})
            insere(db(), QStringLiteral("TpCliente"), {{QStringLiteral("cdCodigo"), cd}, {QStringLiteral("nmTipo"), QString::fromLatin1(nome)}});
        // The fields rota and tipo hold the codes of Regiao and TpCliente, and cidade holds the
        // municipality code, which is kept as text.
        struct Cliente { int cd; const char* nome; int rota; int tipo; const char* cidade; const char* uf; const char* bairro; QStringList fones; };
        // Customers 1 to 4 are in BA and make up the default print; customer 5 is in SE and shows
        // up only when the state changes. SALVADOR and BARRA occur on both routes, so the group
        // headings must repeat under the second one. The first name is in lower case because the
        // print is expected to raise it.
        const Cliente clientes[] = {
            {1, "bar do ze", 1, 1, "2927408", "BA", "BARRA", {"07932114455", "(079) 3211-0000"}},
            {2, "ANA MERCADO", 1, 2, "2927408", "BA", "ONDINA", {"07999998888"}},
            {3, "CASA FEIRA", 1, 2, "2910800", "BA", "CENTRO", {}},
            {4, "SUL LTDA", 2, 2, "2927408", "BA", "BARRA", {}},
            {5, "SERGIPE BAR", 1, 1, "2800308", "SE", "CENTRO", {}},
        };
        // Runs on across the customers, so each phone gets a code of its own.
        int telefone = 1;
        for (const Cliente& c : clientes) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), c.cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(c.nome)},
                                                    {QStringLiteral("Ser"), QStringLiteral("C")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
            insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), c.cd}, {QStringLiteral("cdRegiao"), c.rota},
                                                     {QStringLiteral("cdCodigo"), c.tipo}});
            // The number is ten times the customer code, so an address on paper tells whose it is:
            // "RUA A, 10" belongs to customer 1.
            insere(db(), QStringLiteral("Endereco"), {{QStringLiteral("cdPessoa"), c.cd}, {QStringLiteral("nmLogradouro"), QStringLiteral("rua a")},
                                                      {QStringLiteral("nrNumero"), QString::number(c.cd * 10)},
                                                      {QStringLiteral("dsBairro"), QString::fromLatin1(c.bairro)},
                                                      {QStringLiteral("cdMunicipio"), QString::fromLatin1(c.cidade)},
                                                      {QStringLiteral("dsUf"), QString::fromLatin1(c.uf)}});
            for (const QString& f : c.fones)
                insere(db(), QStringLiteral("Telefone"), {{QStringLiteral("cdTelefone"), telefone++}, {QStringLiteral("cdPessoa"), c.cd},
                                                          {QStringLiteral("nmTelefone"), f}});
        }
        // Set before any test opens the screen, which is expected to start on the state of the
        // store.
        EstadoLogin().dsUf = QStringLiteral("BA");
    }
    TfrmRelClienteRota* abre() { return abreDoMenu<TfrmRelClienteRota>("miClientePorRota", 11, "I", "rota"); }
    // The customers the print lists, in order.
    QStringList impressos(TfrmRelClienteRota* t, const QString& foto = QStringLiteral("rota_previa.png"))
    {
        const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, foto);
        return m ? m->textosDe(QStringLiteral("QRExprCliente")) : QStringList{QStringLiteral("(sem prévia)")};
    }
    // Entries read "NAME | code", so they are matched by their beginning, and every entry that
    // starts with the text is changed. The test touches just the matching entry; the ticks that
    // follow on the others are the work of the screen.
    static void marca(TfrmRelClienteRota* t, const QString& texto, bool marcado)
    {
        for (int i = 0; i < t->chklstCidade->count(); ++i)
            if (t->chklstCidade->item(i)->text().startsWith(texto))
                t->chklstCidade->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
};

// Opening and printing at once lists the store's own state, grouped by route, city and district.
TEST_F(ClientesRotaTela, EstadoDaLojaEImpressaoAgrupada)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    zv::teste::foto(t, QStringLiteral("rota.png"));
    EXPECT_EQ(t->cbUF->currentText(), QStringLiteral("BA"));
    // "TODAS" plus the two cities of BA. ARACAJU belongs to SE and is not offered.
    EXPECT_EQ(t->chklstCidade->count(), 3);
    for (int i = 0; i < t->chklstCidade->count(); ++i)
        EXPECT_TRUE(t->chklstCidade->marcado(i)) << i;
    EXPECT_EQ(t->chklstCidade->item(1)->text(), QStringLiteral("FEIRA DE SANTANA | 2910800"));
    // With all the cities ticked the box holds one entry and no districts; they appear once the
    // choice of cities is narrowed.
    EXPECT_EQ(t->cbBairro->count(), 1);
    EXPECT_EQ(t->CBTpCliente->itemText(t->CBTpCliente->count() - 1), QStringLiteral("<<TODOS>>"));
    EXPECT_EQ(t->CBTpCliente->currentText(), QStringLiteral("<<TODOS>>"));
    EXPECT_EQ(t->cbRota->itemText(0), QStringLiteral("TODAS"));

    const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("rota_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprRota")), (QStringList{"ROTA: 1 - ROTA NORTE", "ROTA: 2 - ROTA SUL"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprCidade")), (QStringList{"Cidade: Feira de santana", "Cidade: Salvador", "Cidade: Salvador"}));
    // Route 1 gives Centro in Feira de Santana, then Barra and Ondina in Salvador; route 2 gives
    // Barra again. ANA MERCADO follows BAR DO ZE because the district is sorted before the name.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprBairro")), (QStringList{"Centro", "Barra", "Ondina", "Barra"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprCliente")), (QStringList{"CASA FEIRA", "BAR DO ZE", "ANA MERCADO", "SUL LTDA"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprEndereco"))[1], QStringLiteral("RUA A, 10"));
    // Two phones print in both cells, one phone only in the first.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBText4"))[1], QStringLiteral("(079) 3211-0000"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr6"))[1], QStringLiteral("(079) 3211-4455"));
    // "07999998888" has eleven digits and starts with 0: 079 is the area code and the other eight
    // split into 9999-8888.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBText4"))[2], QStringLiteral("(079) 9999-8888"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr6"))[2], QString());
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel8")), QStringList{QStringLiteral("Relatório de Clientes por Rota")});
}

// Ticks: one city unticked unticks "TODAS" and narrows the print and the districts; "TODAS"
// unticked leaves nothing to print. A route or a district chosen narrows the print.
TEST_F(ClientesRotaTela, CidadesBairrosERota)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    // Only SALVADOR stays ticked, so CASA FEIRA drops out, and CENTRO leaves the districts with
    // it.
    marca(t, QStringLiteral("FEIRA"), false);
    EXPECT_FALSE(t->chklstCidade->marcado(0));
    EXPECT_EQ(t->cbBairro->count(), 3); // TODOS, BARRA, ONDINA
    EXPECT_EQ(impressos(t), (QStringList{"BAR DO ZE", "ANA MERCADO", "SUL LTDA"}));

    t->cbBairro->setCurrentIndex(t->cbBairro->findText(QStringLiteral("BARRA")));
    EXPECT_EQ(impressos(t), (QStringList{"BAR DO ZE", "SUL LTDA"}));
    // The choices add up: BARRA alone keeps one customer on each route, and the route then leaves
    // SUL LTDA.
    t->cbRota->setCurrentIndex(t->cbRota->findText(QStringLiteral("ROTA SUL | 2")));
    EXPECT_EQ(impressos(t), QStringList{QStringLiteral("SUL LTDA")});
    // A typed route, state, district or salesman that is no entry is refused rather than printing
    // every one of them; the box's own "every one" entry typed is that entry.
    struct Recusa { QComboBox* caixa; const char* texto; const char* mensagem; };
    // The texts are close to real ones: "ROTA" begins both route names, and CENTRO is a stored
    // district, but of a city that is not ticked now. Neither is an entry of its box, and a
    // partial match must not be taken for one.
    for (const Recusa& r : {Recusa{t->cbRota, "ROTA", "Rota não encontrada!"}, Recusa{t->cbUF, "XX", "UF não encontrada!"},
                            Recusa{t->cbBairro, "CENTRO", "Bairro não encontrado!"}, Recusa{t->cbVendedor, "NINGUEM", "Vendedor não encontrado!"}}) {
        const int antes = r.caixa->currentIndex();
        // setEditText changes the text and leaves the current index alone, so the box still points
        // to its former entry. The print has to go by what is written.
        r.caixa->setEditText(QString::fromLatin1(r.texto));
        // Emptied so that the comparison below proves the refusal gave exactly one message.
        mensagens().limpa();
        EXPECT_EQ(impressos(t), QStringList{QStringLiteral("(sem prévia)")}) << r.texto;
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(r.mensagem)}) << r.texto;
        // Puts back the text of the former entry; otherwise the next case would have two wrong
        // boxes and might be refused for the earlier one.
        r.caixa->setEditText(r.caixa->itemText(antes));
    }
    t->cbRota->setEditText(QStringLiteral("TODAS"));
    // The route is open again but BARRA is still chosen, so one customer of each route prints.
    EXPECT_EQ(impressos(t), (QStringList{"BAR DO ZE", "SUL LTDA"}));

    marca(t, QStringLiteral("TODAS"), true);
    for (int i = 0; i < t->chklstCidade->count(); ++i)
        EXPECT_TRUE(t->chklstCidade->marcado(i)) << i;
    // The tick of "TODAS" carries over to the cities in both directions. With none ticked the
    // screen must print nothing, not fall back to every city.
    marca(t, QStringLiteral("TODAS"), false);
    for (int i = 0; i < t->chklstCidade->count(); ++i)
        EXPECT_FALSE(t->chklstCidade->marcado(i)) << i;
    EXPECT_EQ(t->cbBairro->count(), 1);
    EXPECT_EQ(impressos(t), QStringList{QStringLiteral("(sem prévia)")});
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem clientes com os parâmetros definidos"));

    // Another state lists its own cities; "TODAS" lists every city.
    t->cbUF->setCurrentIndex(t->cbUF->findText(QStringLiteral("SE")));
    EXPECT_EQ(t->chklstCidade->count(), 2);
    // The city was not ticked by the test, so changing the state must also leave the new cities
    // ticked.
    EXPECT_EQ(impressos(t), QStringList{QStringLiteral("SERGIPE BAR")});
    t->cbUF->setCurrentIndex(0);
    // "TODAS" plus the three cities of both states.
    EXPECT_EQ(t->chklstCidade->count(), 4);
}

// The customer type filters on the chosen entry's own code; a typed text is never SQL and, naming
// no entry, is refused rather than printing every type.
TEST_F(ClientesRotaTela, TipoDeClienteSoPelaEntrada)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    const QStringList todos{"CASA FEIRA", "BAR DO ZE", "ANA MERCADO", "SUL LTDA"};
    struct Caso { const char* texto; QStringList esperados; };
    // VAREJO gives one name, as SERGIPE BAR has the same type but lies outside BA. The two "x | 1"
    // texts look like an entry with a code after the bar; reading the code from the text would put
    // them into the query. A bare "VAREJO" has no code and is refused too.
    const Caso casos[] = {
        {"VAREJO | 1", {"BAR DO ZE"}},
        {"ATACADO | 2", {"CASA FEIRA", "ANA MERCADO", "SUL LTDA"}},
        {"x | 1 OR 1=1", {"(sem prévia)"}},
        {"x | 1) OR (1=1", {"(sem prévia)"}},
        {"VAREJO", {"(sem prévia)"}},
        {"<<TODOS>>", todos},
    };
    for (const Caso& c : casos) {
        // A text found in the list is chosen as an entry, and any other is typed into the box, so
        // the table covers both ways of filling it.
        const int i = t->CBTpCliente->findText(QString::fromLatin1(c.texto));
        if (i >= 0)
            t->CBTpCliente->setCurrentIndex(i);
        else
            t->CBTpCliente->setEditText(QString::fromLatin1(c.texto));
        EXPECT_EQ(impressos(t), c.esperados) << c.texto;
    }
    const auto f = t->filtro();
    EXPECT_FALSE(f.tipoCliente.has_value());
}

// Two routes of one name print under a header each, with their own codes, their customers apart.
TEST_F(ClientesRotaTela, RotasDeMesmoNomeSeparadas)
{
    // Gives route 1 the name of route 2. A print grouped by name would merge them under one
    // heading, and the code has to keep them apart.
    zv::db::executa(db(), QStringLiteral("UPDATE Regiao SET dsRegiao = 'ROTA SUL' WHERE cdRegiao = 1"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprRota")), (QStringList{"ROTA: 1 - ROTA SUL", "ROTA: 2 - ROTA SUL"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprCliente")), (QStringList{"CASA FEIRA", "BAR DO ZE", "ANA MERCADO", "SUL LTDA"}));
}

// Tests the phone formatter by itself, without a window or a database.
TEST(ClientesRota, TelefoneComMascara)
{
    struct Caso { const char* entrada; const char* impresso; };
    // Every digit in its place, whatever the count: mobiles of nine digits, area codes with and
    // without their 0, numbers without an area code.
    for (const Caso& c : {Caso{"07932114455", "(079) 3211-4455"}, Caso{"(079) 3211-4455", "(079) 3211-4455"}, Caso{"", ""},
                          Caso{"(079)99999-8888", "(079) 99999-8888"}, Caso{"(79)98888-7777", "(79) 98888-7777"},
                          Caso{"(79)3211-4455", "(79) 3211-4455"}, Caso{"3211-4455", "3211-4455"},
                          Caso{"98888-7777", "98888-7777"}, Caso{"123", "123"}})
        EXPECT_EQ(zv::relvendas::telefoneRota(QString::fromLatin1(c.entrada)), QString::fromUtf8(c.impresso)) << c.entrada;
}

// A 40-character name and the longest address (40-character street, 15-character number) print
// whole, wrapped in their columns, beside the phones.
TEST_F(ClientesRotaTela, ImpressaoComOsTextosMaisLongos)
{
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    // Customer 1 is in the default print and is the one with two phones, so the long name and
    // address are laid out beside both cells filled.
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 1"), {{"n", nome}});
    zv::db::executa(db(), QStringLiteral("UPDATE Endereco SET nmLogradouro = :n, nrNumero = :r, dsBairro = :b WHERE cdPessoa = 1"),
                    {{"n", nome}, {"r", QString(15, QLatin1Char('9'))}, {"b", QString(14, QLatin1Char('W')) + " " + QString(15, QLatin1Char('W'))}});
    zv::db::executa(db(), QStringLiteral("UPDATE Telefone SET nmTelefone = '(079)99999-8888' WHERE cdPessoa = 1"));
    // The route name goes to 14 + 1 + 15 = 30 characters, as the district did, so the group
    // headings are tested along with the columns.
    zv::db::executa(db(), QStringLiteral("UPDATE Regiao SET dsRegiao = :n WHERE cdRegiao = 1"), {{"n", QString(14, QLatin1Char('W')) + " " + QString(15, QLatin1Char('W'))}});
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("rota_longos.png"));
    ASSERT_NE(m, nullptr);
    // Wrapping alone is not enough: no text may be cut, no word broken, and the taller lines may
    // not run into the phones or the next customer.
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
    EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
}
