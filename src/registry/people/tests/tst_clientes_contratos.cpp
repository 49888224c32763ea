#include "TesteClientes.h"
#include "people/clientes/ContratosCliente.h"
#include "people/clientes/RelCliente.h"

#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Relogio.h"

#include <QDateEdit>
#include <QPushButton>

using namespace zv::teste;
namespace contratos = zv::cadastros::contratos;

namespace {

// A store that keeps maintenance contracts, on 15/04/2024 at the workstation: a technician, two
// equipment models, and customer 1 (type 1) with a 35-character name.
class ContratosClientes : public TesteClientes {
protected:
    void SetUp() override
    {
        TesteClientes::SetUp();
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2024, 4, 15), QTime(9, 30)));
        EstadoLogin().flagEmpresa = QStringLiteral("Assistencia Tecnica");
        GravaIniQuillon(QStringLiteral("CADASTROS"), QStringLiteral("ClienteContratos"), QStringLiteral("assistencia tecnica"));
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (3, 'TÉCNICO')"));
        pessoa(40, QStringLiteral("Téo Técnico"), QStringLiteral("U"));
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo) VALUES (40, 3)"));
        sql(QStringLiteral("INSERT INTO Objeto (nrObjeto, dsModelo) VALUES (7, 'Impressora fiscal'), (8, 'Relógio de ponto')"));
        cliente(1, QStringLiteral("Supermercado Boa Vista do Norte Ltd"), QStringLiteral("J"), 12, QStringLiteral("CAMPINAS"),
                QStringLiteral("SP"));
        juridica(1, QStringLiteral("11222333000181"), QStringLiteral("Boa Vista Comercio"), QStringLiteral("Rui"));
    }
    void TearDown() override
    {
        zv::db::Relogio::libera();
        TesteClientes::TearDown();
    }

    // The stored contract of a customer.
    void contrato(int cd, int status, int visitas, int tipo = 1, const QString& numero = QStringLiteral("CT-1"))
    {
        sql(QStringLiteral("UPDATE Cliente SET dsContrato = :n, dtInicio = :i, dtFim = :f, nrVisitas = :v, tpStatus = :s, "
                           "nrObjeto = 7, cdTecnico = 40, dsEquipamentos = 'Balcão', cdCodigo = :t WHERE cdPessoa = :c"),
            {{"n", numero}, {"i", QDate(2024, 1, 10)}, {"f", QDate(2025, 1, 9)}, {"v", visitas}, {"s", status}, {"t", tipo}, {"c", cd}});
    }
    // An open preventive call of a customer, by the technician.
    void chamadoAberto(int cdChamado, int cd)
    {
        sql(QStringLiteral("INSERT INTO Chamado (cdChamado, dsStatus, dsTipo, dtData, cdPessoa, cdPessoa_1) "
                           "VALUES (:k, 'A', 'P', :d, :c, 40)"),
            {{"k", cdChamado}, {"d", QDate(2024, 2, 1)}, {"c", cd}});
    }
    // The calls written, as "customer|date|status|kind|cause|time|technician|contact", by number.
    QStringList chamados(int aPartirDe = 1)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdPessoa, dtData, dsStatus, dsTipo, dsCausa, hrmarcada, cdPessoa_1, dsContato "
                                                "FROM Chamado WHERE cdChamado >= :k ORDER BY cdChamado"));
        q.param(QStringLiteral("k"), aPartirDe);
        q.executa();
        QStringList r;
        while (q.proxima())
            r << QStringList{q.valor(0).toString(), zv::db::momentoDe(q.valor(1)).date().toString(QStringLiteral("dd/MM/yyyy")),
                             q.valor(2).toString(),  q.valor(3).toString(), q.valor(4).toString(), q.valor(5).toString(),
                             q.valor(6).toString(),  q.valor(7).toString()}
                     .join(QLatin1Char('|'));
        return r;
    }
    int quantosChamados() { return um(QStringLiteral("SELECT COUNT(*) FROM Chamado")).toInt(); }
    // Opens the customer screen on a customer's contract page, browsing.
    TFrmCdCliente* abreContrato(int cd)
    {
        TFrmCdCliente* t = abreClientes();
        if (!t)
            return nullptr;
        mostra(cd);
        pagina(t->PgCtrolMdCadastro, t->TBSheetContratos);
        return t;
    }
};

} // namespace

// The visit dates: quarterly for customer types 2 and 3 (from the first 1 March/June/September/
// December after today), otherwise the contract cut into equal whole-day intervals, each visit on
// the first day of its month.
TEST(DatasVisitas, TrimestraisOuPorIntervaloDoContrato)
{
    const auto d = [](int dia, int mes, int ano) { return QDate(ano, mes, dia); };
    struct Caso {
        int tipo;
        QDate inicio, fim;
        int visitas;
        QDate hoje;
        QList<QDate> esperadas;
    } casos[] = {
        // 365 days, 4 visits: 91-day steps, each moved back to the first of its month.
        {1, d(10, 1, 2024), d(9, 1, 2025), 4, d(15, 4, 2024), {d(1, 4, 2024), d(1, 7, 2024), d(1, 9, 2024), d(1, 12, 2024)}},
        // Types 2 and 3 ignore the contract dates.
        {2, d(10, 1, 2024), d(9, 1, 2025), 3, d(15, 4, 2024), {d(1, 6, 2024), d(1, 9, 2024), d(1, 12, 2024)}},
        {3, d(10, 1, 2024), d(9, 1, 2025), 2, d(10, 12, 2024), {d(1, 3, 2025), d(1, 6, 2025)}},
        {2, QDate(), QDate(), 1, d(1, 3, 2024), {d(1, 6, 2024)}},          // today itself is not "after today"
        {2, QDate(), QDate(), 1, d(28, 2, 2024), {d(1, 3, 2024)}},
        // A contract shorter than its visits: every visit on the first day of the start month.
        {1, d(10, 1, 2024), d(12, 1, 2024), 3, d(15, 4, 2024), {d(1, 1, 2024), d(1, 1, 2024), d(1, 1, 2024)}},
        {1, d(10, 1, 2024), d(9, 1, 2025), 0, d(15, 4, 2024), {}},
        {2, d(10, 1, 2024), d(9, 1, 2025), -1, d(15, 4, 2024), {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(contratos::datasVisitas(c.tipo, c.inicio, c.fim, c.visitas, c.hoje), c.esperadas)
            << "tipo " << c.tipo << " visitas " << c.visitas << " hoje " << c.hoje.toString(Qt::ISODate).toStdString();
}

// A type-2 customer with an open contract of 4 visits gets four quarterly preventive calls at
// 8:00:00 by the contract's technician, the contact being the first 20 characters of its name.
TEST_F(ContratosClientes, ContratoTrimestralAbreQuatroVisitasPreventivas)
{
    contrato(1, 1, 4, 2);
    chamadoAberto(5, 130); // another customer's call: numbering goes on after it
    TFrmCdCliente* t = abreContrato(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EdtContrato->text(), QStringLiteral("CT-1"));
    EXPECT_EQ(t->EdtDataChegada->date(), QDate(2024, 1, 10));
    EXPECT_EQ(t->EdtDataSaida->date(), QDate(2025, 1, 9));
    EXPECT_EQ(t->EdtVisitas->text(), QStringLiteral("4"));
    EXPECT_EQ(t->CBStatus->currentText(), QStringLiteral("Aberto"));
    EXPECT_EQ(t->CBTecnico->currentText(), QStringLiteral("Téo Técnico"));
    EXPECT_EQ(t->CBCodigoTec->text(), QStringLiteral("40"));
    EXPECT_EQ(t->CbxEquipamento->currentText(), QStringLiteral("Impressora fiscal"));
    EXPECT_EQ(t->EdtNrObjeto->text(), QStringLiteral("7"));
    foto(t, QStringLiteral("clientes_contratos.png"));

    clica("Button1");
    const QString linha = QStringLiteral("1|%1|A|P|Visita preventiva|8:00:00|40|Supermercado Boa Vis");
    EXPECT_EQ(chamados(6), (QStringList{linha.arg(QStringLiteral("01/06/2024")), linha.arg(QStringLiteral("01/09/2024")),
                                        linha.arg(QStringLiteral("01/12/2024")), linha.arg(QStringLiteral("01/03/2025"))}));
    EXPECT_EQ(mensagens().textos(), (QStringList{"Chamados abertos com sucesso!"}));
    EXPECT_TRUE(t->Status == TFrmMdCadastro::Padrao);

    // Pressed again, another full set is written after the question about the open calls.
    mensagens().limpa();
    mensagens().responde({true});
    clica("Button1");
    EXPECT_EQ(quantosChamados(), 9);
    EXPECT_EQ(mensagens().textos().first(),
              QStringLiteral("Já existe chamados abertos para o cliente Supermercado Boa Vista do Norte Ltd! \nDeseja cadastrar mesmo assim?"));
}

// The button refuses, and writes nothing, while editing, for any status but "Aberto" and without visits.
// The technician list takes the workshop posts in any case, with or without accents; a courier is
// left out.
TEST_F(ContratosClientes, TecnicosPeloCargoEmQualquerCaixa)
{
    sql(QStringLiteral("UPDATE Cargo SET nmCargo = 'Técnico' WHERE cdCargo = 3"));
    sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (4, 'Mecânico'), (5, 'Motoboy')"));
    pessoa(41, QStringLiteral("Mário Mecânico"), QStringLiteral("U"));
    pessoa(42, QStringLiteral("Moacir Motoboy"), QStringLiteral("U"));
    sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo) VALUES (41, 4), (42, 5)"));
    TFrmCdCliente* t = abreContrato(1);
    ASSERT_NE(t, nullptr);
    QStringList nomes;
    for (int i = 0; i < t->CBTecnico->count(); ++i)
        nomes << t->CBTecnico->itemText(i);
    // The store's cashier post is typed "Caixa".
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Ana Vendedora"), QStringLiteral("Beto Vendedor"), QStringLiteral("Caio Caixa"),
                                  QStringLiteral("Mário Mecânico"), QStringLiteral("Téo Técnico")}));
}

TEST_F(ContratosClientes, BotaoRecusaForaDeNavegacaoStatusOuVisitas)
{
    struct Caso {
        int status;
        int visitas;
        bool editando;
        const char* mensagem;
    } casos[] = {
        {2, 4, false, "Para abrir um chamado,o status tem que ser \"Aberto\"!"},
        {0, 4, false, "Para abrir um chamado,o status tem que ser \"Aberto\"!"},
        {1, 0, false, "Digite um número maior que zero no campo visitas!"},
        {1, 4, true, "Antes de abrir um chamado técnico, conclua as alterações na aba dados e clique em salvar!"},
    };
    for (const Caso& c : casos) {
        contrato(1, c.status, c.visitas);
        TFrmCdCliente* t = abreContrato(1);
        ASSERT_NE(t, nullptr);
        if (c.editando)
            clica("BtnMdAlterar");
        mensagens().limpa();
        clica("Button1");
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.status << " " << c.visitas;
        EXPECT_EQ(quantosChamados(), 0);
        if (c.editando)
            clica("BtnMdCancelar");
        fecha(QStringLiteral("MiClientes"));
    }
}

// Every question comes before the write: customers whose open-call question is answered No, and
// the whole type when the group question is answered No, get nothing; a failing write keeps no
// call of any customer.
TEST_F(ContratosClientes, PerguntasDeChamadosAbertosAntesDeGravar)
{
    contrato(1, 1, 2);
    cliente(2, QStringLiteral("Bar do Zé"), QStringLiteral("F"), 12, QStringLiteral("CAMPINAS"), QStringLiteral("SP"));
    cliente(3, QStringLiteral("Casa Lima"), QStringLiteral("F"), 12, QStringLiteral("CAMPINAS"), QStringLiteral("SP"));
    cliente(4, QStringLiteral("Drogaria Sol"), QStringLiteral("F"), 12, QStringLiteral("CAMPINAS"), QStringLiteral("SP"));
    sql(QStringLiteral("UPDATE Cliente SET cdCodigo = 2 WHERE cdPessoa = 4")); // another type
    chamadoAberto(1, 1);
    chamadoAberto(2, 3);
    TFrmCdCliente* t = abreContrato(1);
    ASSERT_NE(t, nullptr);
    const QString grupo = QStringLiteral("Atenção! Existem 2 clientes do tipo Varejo!\nDeseja cadastrar esse mesmo contrato para "
                                         "todos esses clientes?");

    // No to everything: nothing is written, the success is still reported.
    mensagens().responde({false, false});
    clica("Button1");
    EXPECT_EQ(mensagens().textos(), (QStringList{contratos::perguntaChamadoAberto(QStringLiteral("Supermercado Boa Vista do Norte Ltd")),
                                                 grupo, QStringLiteral("Chamados abertos com sucesso!")}));
    EXPECT_EQ(quantosChamados(), 2);

    // No for this customer, Yes for the type: only the other customer with an open call is asked
    // again (No), so the one without gets the visits.
    mensagens().limpa();
    mensagens().responde({false, true, false});
    clica("Button1");
    EXPECT_EQ(mensagens().textos(), (QStringList{contratos::perguntaChamadoAberto(QStringLiteral("Supermercado Boa Vista do Norte Ltd")),
                                                 grupo, contratos::perguntaChamadoAberto(QStringLiteral("Casa Lima")),
                                                 QStringLiteral("Chamados abertos com sucesso!")}));
    EXPECT_EQ(coluna(QStringLiteral("SELECT cdPessoa FROM Chamado WHERE cdChamado > 2 ORDER BY cdChamado")), (QStringList{"2", "2"}));

    // Yes to everything but the database refuses the calls: every question was answered first,
    // then the error; no call remains, the error log has the reason.
    recusa(QStringLiteral("Chamado"), QStringLiteral("INSERT"));
    mensagens().limpa();
    mensagens().responde({true, true, true, true});
    clica("Button1");
    const QStringList textos = mensagens().textos();
    ASSERT_EQ(textos.size(), 5) << textos.join(QLatin1Char('/')).toStdString();
    // Bar do Zé has the open calls of the round before now.
    EXPECT_EQ(textos[2], contratos::perguntaChamadoAberto(QStringLiteral("Bar do Zé")));
    EXPECT_EQ(textos[3], contratos::perguntaChamadoAberto(QStringLiteral("Casa Lima")));
    EXPECT_TRUE(textos[4].startsWith(QStringLiteral("Erro ao abrir o(s) chamado(s) técnico(s). Motivo: "))) << textos[4].toStdString();
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Erro"));
    EXPECT_EQ(quantosChamados(), 4);
    EXPECT_TRUE(logErros().contains(QStringLiteral("TFrmCdCliente.Button1Click")));
}

// The contract is saved with the customer where contracts are kept; a new customer's contract runs
// for a year from today.
TEST_F(ContratosClientes, ContratoGravadoComOCliente)
{
    TFrmCdCliente* t = abreContrato(1);
    ASSERT_NE(t, nullptr);
    // Without a stored start the contract runs from today for 365 days; no equipment is marked.
    EXPECT_EQ(t->EdtDataChegada->date(), QDate(2024, 4, 15));
    EXPECT_EQ(t->EdtDataSaida->date(), QDate(2025, 4, 15));
    EXPECT_EQ(t->EdtNrObjeto->text(), QString());
    EXPECT_EQ(t->CbxEquipamento->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_TRUE(t->EdtContrato->isReadOnly());

    clica("BtnMdAlterar");
    pagina(t->PgCtrolMdCadastro, t->TBSheetContratos);
    EXPECT_FALSE(t->EdtContrato->isReadOnly());
    t->EdtContrato->setText(QStringLiteral("CT-99"));
    t->EdtVisitas->setText(QStringLiteral("x"));
    t->EdtVisitasExit();
    EXPECT_EQ(t->EdtVisitas->text(), QStringLiteral("0"));
    t->EdtVisitas->setText(QStringLiteral("6"));
    t->CBStatus->setCurrentIndex(3);
    t->CbxEquipamento->setCurrentIndex(t->CbxEquipamento->findText(QStringLiteral("Relógio de ponto")));
    EXPECT_EQ(t->EdtNrObjeto->text(), QStringLiteral("8"));
    t->CBTecnico->setCurrentIndex(t->CBTecnico->findText(QStringLiteral("Téo Técnico")));
    EXPECT_EQ(t->CBCodigoTec->text(), QStringLiteral("40"));
    t->EdtRamais->setText(QStringLiteral("12"));
    t->EdtEquipamento->setText(QStringLiteral("Dois relógios"));
    clica("BtnMdSalvar");
    ASSERT_TRUE(t->Status == TFrmMdCadastro::Padrao) << mensagens().textos().join(QLatin1Char('/')).toStdString();
    zv::db::Consulta q(db(), QStringLiteral("SELECT dsContrato, dtInicio, dtFim, nrVisitas, tpStatus, nrObjeto, cdTecnico, nrRamais, "
                                            "dsEquipamentos FROM Cliente WHERE cdPessoa = 1"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toString(), QStringLiteral("CT-99"));
    EXPECT_EQ(zv::db::momentoDe(q.valor(1)).date(), QDate(2024, 4, 15));
    EXPECT_EQ(zv::db::momentoDe(q.valor(2)).date(), QDate(2025, 4, 15));
    EXPECT_EQ(q.valor(3).toInt(), 6);
    EXPECT_EQ(q.valor(4).toInt(), 3);
    EXPECT_EQ(q.valor(5).toInt(), 8);
    EXPECT_EQ(q.valor(6).toInt(), 40);
    EXPECT_EQ(q.valor(7).toInt(), 12);
    EXPECT_EQ(q.valor(8).toString(), QStringLiteral("Dois relógios"));

    // Elsewhere the save leaves the contract columns alone and the pages are hidden.
    fecha(QStringLiteral("MiClientes"));
    GravaIniQuillon(QStringLiteral("CADASTROS"), QStringLiteral("ClienteContratos"), QString());
    t = abreClientes();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->PgCtrolMdCadastro->isTabVisible(t->PgCtrolMdCadastro->indexOf(t->TBSheetRelatorios)));
    mostra(1);
    clica("BtnMdAlterar");
    clica("BtnMdSalvar");
    EXPECT_EQ(um(QStringLiteral("SELECT dsContrato FROM Cliente WHERE cdPessoa = 1")).toString(), QStringLiteral("CT-99"));
}

// The contract report lists the customers of the chosen status, equipment and period with all
// their phones; an equipment typed but not chosen is refused.
TEST_F(ContratosClientes, RelatorioDeContratos)
{
    contrato(1, 1, 4);
    telefone(1, 1, QStringLiteral("1111-0001"));
    telefone(2, 1, QStringLiteral("1111-0002"));
    telefone(3, 1, QStringLiteral("1111-0003"));
    cliente(2, QStringLiteral("Bar do Zé"), QStringLiteral("F"), 12, QStringLiteral("CAMPINAS"), QStringLiteral("SP"));
    fisica(2, QStringLiteral("52998224725"), QStringLiteral("Zé"), QDate(1970, 5, 5));
    sql(QStringLiteral("UPDATE P_Fisica SET dsIdentidade = '12.345.678-9' WHERE cdPessoa = 2"));
    sql(QStringLiteral("UPDATE Cliente SET tpStatus = 0, dtInicio = :i WHERE cdPessoa = 2"), {{"i", QDate(2024, 2, 1)}});
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    pagina(t->PgCtrolMdCadastro, t->TBSheetRelatorios);
    EXPECT_EQ(t->ComboBox2->currentText(), QStringLiteral(" <Todos>"));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    t->dtInicio->setDate(QDate(2024, 1, 1));
    t->dtFim->setDate(QDate(2024, 3, 31));
    foto(t, QStringLiteral("clientes_relatorios.png"));

    auto modelo = previa([&] { clica("BtnMdImprimir"); }, QStringLiteral("clientes_relatorio_contratos.png"));
    ASSERT_NE(modelo, nullptr);
    QStringList textos = modelo->textos();
    for (const char* esperado : {"Relatório de Clientes", "Periodo Inicial ", "01/01/2024 à 31/03/2024", "Status do contrato: Todos",
                                 "Equip.:  <Todos>", "Supermercado Boa Vista do Norte Ltd", "10/01/2024-09/01/2025", "Balcão",
                                 "1111-0001 * 1111-0002 * 1111-0003", "Bar do Zé", "12.345.678-9"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_LT(textos.indexOf(QStringLiteral("Bar do Zé")), textos.indexOf(QStringLiteral("Supermercado Boa Vista do Norte Ltd")));

    // "Sem Contrato": status 0 only; by the end of the period nothing ends in the first quarter.
    t->RadioGroup1->setItemIndex(1);
    textos = previa([&] { clica("BtnMdImprimir"); }, QStringLiteral("clientes_relatorio_sem_contrato.png"))->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Bar do Zé")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Supermercado Boa Vista do Norte Ltd")));
    t->RadioGroup1->setItemIndex(0);
    t->RadioGroup2->setItemIndex(1);
    auto vazio = previa([&] { clica("BtnMdImprimir"); }, QStringLiteral("clientes_relatorio_vazio.png"));
    ASSERT_NE(vazio, nullptr);
    EXPECT_TRUE(vazio->textosDe(QStringLiteral("QRDBCliente")).isEmpty());
    EXPECT_EQ(vazio->textosDe(QStringLiteral("QRLabel1")), QStringList{"Periodo Final "});

    // One equipment chosen: its customers only.
    t->RadioGroup2->setItemIndex(0);
    t->ComboBox2->setCurrentIndex(t->ComboBox2->findText(QStringLiteral("Impressora fiscal")));
    EXPECT_EQ(t->Edit1->text(), QStringLiteral("7"));
    textos = previa([&] { clica("BtnMdImprimir"); }, QStringLiteral("clientes_relatorio_equipamento.png"))->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Equip.: Impressora fiscal")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Bar do Zé")));

    // Another model typed over the chosen one prints that model's contracts under its name, in any
    // case; a text of no model is refused, never printed with the model chosen before.
    t->ComboBox2->setEditText(QStringLiteral("relogio de ponto"));
    const auto outro = previa([&] { clica("BtnMdImprimir"); }, {});
    ASSERT_NE(outro, nullptr);
    EXPECT_EQ(t->Edit1->text(), QStringLiteral("8"));
    EXPECT_FALSE(outro->textos().contains(QStringLiteral("Supermercado Boa Vista do Norte Ltd")));
    t->ComboBox2->setCurrentIndex(t->ComboBox2->findText(QStringLiteral("Impressora fiscal")));
    t->ComboBox2->setEditText(QStringLiteral("XPTO 3000"));
    mensagens().limpa();
    EXPECT_EQ(previa([&] { clica("BtnMdImprimir"); }, {}), nullptr);
    EXPECT_EQ(mensagens().textos(), (QStringList{"Selecione o equipamento!"}));

    // A model typed but never chosen: the warning, nothing printed.
    t->Edit1->clear();
    t->ComboBox2->setEditText(QStringLiteral("Balança"));
    mensagens().limpa();
    EXPECT_EQ(previa([&] { clica("BtnMdImprimir"); }, QStringLiteral("clientes_relatorio_recusado.png")), nullptr);
    EXPECT_EQ(mensagens().textos(), (QStringList{"Selecione o equipamento!"}));
}
