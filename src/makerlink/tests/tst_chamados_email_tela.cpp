// The service-call register with e-mail as the store uses it: opened from the main menu for an
// installation listed in Quillon.ini, a call saved and settled, each save mailed to the store with
// the customer in copy (the typed text escaped), a save without the store's mail account kept and
// told, and a delete that takes the call's materials with it.
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Configuracao.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/store/FuncoesRede.h"
#include "makerlink/chamadostecnicos/CdChamados.h"
#include "makerlink/chamadostecnicos/CdChamadosBramvista.h"
#include "makerlink/chamadostecnicos/email/MensagemChamado.h"
#include "platform/db/Consulta.h"
#include "Espera.h"
#include "PreviaRelatorio.h"
#include "ServidorSmtpTeste.h"
#include "Tela.h"
#include "TestePrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

class EmailChamadoTela : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        for (const char* nome : {"Chamados", "ChamadosBramvista"})
            registraTela(QString::fromLatin1(nome), {});
        registraTela(QStringLiteral("Chamados"), [](QWidget* pai) -> QWidget* { return new TFrmCdChamados(pai); });
        registraTela(QStringLiteral("ChamadosBramvista"), [](QWidget* pai) -> QWidget* { return new TFrmCdChamadosBramvista(pai); });
        EstadoLogin().cdUsuario = QStringLiteral("7");
        EstadoLogin().nmEmpresa = QStringLiteral("LOJA TESTE");
        EstadoLogin().flagEmpresa = QStringLiteral("loja teste");
        GravaIniQuillon(QStringLiteral("CHAMADOS"), QStringLiteral("ComEmail"), QStringLiteral("OUTRA;LOJA TESTE"));
        porta = smtp.inicia();
        sql(QStringLiteral("UPDATE Configuracao SET dsServidorSmtp = 'smtp://127.0.0.1:%1', dsEnviaEmail = 'loja', "
                           "dsDominioEmail = 'exemplo.com.br', dsEmail = 'suporte@loja.com.br'")
                .arg(porta));
        zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET dsSenhaEmail = :s"),
                        {{"s", zv::segredos::cifra(QStringLiteral("segredo"))}});
        ConfiguracaoLoja().carrega(db());
        internetAntes = InternetConectada().load();
        InternetConectada() = true;
        enviadorAntes = zv::chamadostecnicos::enviadorEmailChamado();
        zv::chamadostecnicos::enviadorEmailChamado() = [](const zv::email::ContaSmtp& conta, const zv::email::Mensagem& m) {
            auto c = conta;
            c.exigeTls = false; // the local test server speaks plain SMTP
            zv::email::envia(c, m);
        };
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo) VALUES (1)"));
        sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'Contrato Ouro')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo, Existir, dsEmail) "
                           "VALUES (10, 'Padaria Central', 'C', 'S', 'J', 'padaria@cliente.com.br')"));
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado, dsContrato, dsEquipamentos) "
                           "VALUES (10, 1, 'I', 'CT-77', 'Balança e PDV')"));
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao) "
                           "VALUES (10, '11222333000181', '123456789', 'Padaria Central Ltda')"));
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, dsBairro, dsCidade, dsUf, dsCep) "
                           "VALUES (10, 'Rua das Flores, 10', 'Centro', 'Campinas', 'SP', '13010000')"));
        sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, dsTelefone) VALUES (1, 10, '1933334444', 'Comercial')"));
        // A customer the registry left without type and address: its calls cannot be saved.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (11, 'Sem Cadastro', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa) VALUES (11)"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (20, 'Carlos Técnico', 'U', 'S')"));
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (20, 'Carlos Técnico', 1)"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, vlPreco) VALUES (501, 'Bobina térmica', 4.5)"));
        p->show();
    }
    void TearDown() override
    {
        zv::chamadostecnicos::enviadorEmailChamado() = enviadorAntes;
        InternetConectada() = internetAntes;
        smtp.para();
        for (const char* nome : {"Chamados", "ChamadosBramvista"})
            registraTela(QString::fromLatin1(nome), {});
        TestePrincipal::TearDown();
    }
    void sql(const QString& s) { zv::db::executa(db(), s); }
    // Call 1, open, of Padaria Central with Carlos Técnico, of the kind given, on the day given.
    void chamadoAberto(const char* tipo, const QDate& dia)
    {
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO Chamado (cdChamado, dsStatus, dsTipo, dtData, cdPessoa, cdPessoa_1, hrmarcada, "
                                       "dsContato) VALUES (1, 'A', :t, :d, 10, 20, '8:00:00', 'Ana')"),
                        {{"t", QString::fromLatin1(tipo)}, {"d", dia}});
    }
    QVariant um(const char* s) { return zv::db::escalar(db(), QString::fromUtf8(s)); }

    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }
    // Opens the register from "Chamados Técnicos..." with the rights of tag 823 given.
    TFrmCdChamadosBramvista* abre(const char* modos)
    {
        permite(823, QString::fromLatin1(modos));
        QAction* a = item(QStringLiteral("Chamados"));
        EXPECT_TRUE(a && a->isEnabled());
        if (!a)
            return nullptr;
        a->trigger();
        zv::teste::processa();
        return qobject_cast<TFrmCdChamadosBramvista*>(TelaAberta(QStringLiteral("ChamadosBramvista")));
    }
    // Saves and waits for the mail's outcome (the register is enabled again).
    void salvaEEspera(TFrmCdChamadosBramvista* t)
    {
        clica(t->BtnMdSalvar);
        ASSERT_TRUE(zv::teste::esperaAte([t] { return t->isEnabled(); }));
    }
    QString htmlRecebido(int i) const
    {
        const QByteArray d = smtp.mensagens().value(i).dados;
        const qsizetype inicio = d.indexOf("\r\n\r\n", d.indexOf("text/html")) + 4;
        return QString::fromUtf8(QByteArray::fromBase64(d.mid(inicio, d.indexOf("--", inicio) - inicio).replace("\r\n", "")));
    }

    ServidorSmtpTeste smtp;
    quint16 porta = 0;
    bool internetAntes = true;
    std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)> enviadorAntes;
};

} // namespace

TEST_F(EmailChamadoTela, NovoEBaixaEnviadosALojaComOClienteEmCopia)
{
    auto* t = abre("VNAEIB");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Chamados"));
    // The list starts on 1 January and ends on the last day of the month.
    EXPECT_EQ(t->dtInic->date().dayOfYear(), 1);
    EXPECT_EQ(t->dtFin->date().day(), t->dtFin->date().daysInMonth());
    foto(t, QStringLiteral("chamados-email-lista.png"));

    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    clica(t->BtnMdNovo);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtNChamado->text(), QStringLiteral("1"));
    t->EdtHoraMarcada->setText(QStringLiteral("09:30:00"));
    t->EdtHoraEncerramento->setText(QStringLiteral("11:00:00"));
    escolhe(t->CBTipo, QStringLiteral("Remoto"));
    escolhe(t->CBTecnico, QStringLiteral("Carlos Técnico"));
    escolhe(t->CBCliente, QStringLiteral("Padaria Central"));
    EXPECT_EQ(t->EdtTipoContrato->text(), QStringLiteral("Contrato Ouro"));
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(t->EdtCpf->text(), QStringLiteral("11222333000181"));
    EXPECT_EQ(t->EdtCNPJ->text(), QStringLiteral("123456789"));
    EXPECT_EQ(t->EdtTipoTel->text(), QStringLiteral("Comercial"));
    EXPECT_EQ(t->EdtContrato->text(), QStringLiteral("CT-77"));
    EXPECT_EQ(t->emailCliente, QStringLiteral("padaria@cliente.com.br"));
    EXPECT_FALSE(t->SgItemChamado->isVisible());
    t->EdtContato->setText(QStringLiteral("Sr. Joaquim"));
    t->MMcausa->setPlainText(QStringLiteral("<b>Balança</b> não liga"));
    foto(t, QStringLiteral("chamados-email-dados-novo.png"));
    salvaEEspera(t);
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Inclusão Ok!"), QStringLiteral("Email Enviado com Sucesso!")}));
    EXPECT_EQ(um("SELECT dsStatus || dsTipo || hrmarcada || '|' || hrEncerramento FROM Chamado WHERE cdChamado = 1").toString(),
              QStringLiteral("AR9:30:00|11:00:00"));
    ASSERT_EQ(smtp.mensagens().size(), 1);
    EXPECT_EQ(smtp.mensagens()[0].para, (QList<QByteArray>{"<suporte@loja.com.br>", "<padaria@cliente.com.br>"}));
    const QString html = htmlRecebido(0);
    EXPECT_TRUE(html.startsWith(QStringLiteral("Inclusao de Chamado Tecnico\r\n"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("Servico Solicitado: &lt;b&gt;Balança&lt;/b&gt; não liga")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<br>Tipo:Remoto\r\n")));

    // The print page offers the call just saved.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    EXPECT_EQ(t->Edtcons1->text(), QStringLiteral("1"));
    EXPECT_EQ(t->CBconsulta->currentText(), QStringLiteral("<<TODOS>>"));
    EXPECT_FALSE(t->BtnMdNovo->isEnabled());
    foto(t, QStringLiteral("chamados-email-impressao.png"));
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);

    // The settle is mailed too, with its own first line.
    mensagens().limpa();
    ASSERT_TRUE(t->BtnBaixa->isEnabled());
    clica(t->BtnBaixa);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Baixa) << mensagens().textos().join('|').toStdString();
    t->MMSolucao->setPlainText(QStringLiteral("Cabo trocado"));
    t->EdtDataChegada->setText(QStringLiteral("01/06/2026"));
    t->EdtHoraChegada->setText(QStringLiteral("08:05:00"));
    t->EdtDataSaida->setText(QStringLiteral("01/06/2026"));
    t->EdtHoraSaida->setText(QStringLiteral("09:00:00"));
    foto(t, QStringLiteral("chamados-email-dados-baixa.png"));
    salvaEEspera(t);
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Baixa Ok!"), QStringLiteral("Email Enviado com Sucesso!")}));
    EXPECT_EQ(um("SELECT dsStatus FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("F"));
    ASSERT_EQ(smtp.mensagens().size(), 2);
    EXPECT_TRUE(htmlRecebido(1).startsWith(QStringLiteral("Baixa de Chamado Tecnico\r\n")));
    EXPECT_TRUE(htmlRecebido(1).contains(QStringLiteral("Solucao: Cabo trocado")));

}

// Without 823 "B" no settle starts. Without the store's account nothing is sent and the user is
// told; the change stays saved. A
// customer missing its type or state is refused before anything is written. A delete removes the
// call's materials in the same transaction, so a new call of that number starts without any.
TEST_F(EmailChamadoTela, SemContaSalvaEAvisaEExclusaoLevaOsMateriais)
{
    chamadoAberto("C", QDate(2026, 6, 1));
    sql(QStringLiteral("INSERT INTO IteChamado (cdChamado, cdProduto, nrQtd, vlUnitario, dsTipo) VALUES (1, 501, 2, 4.5, 'C')"));
    sql(QStringLiteral("UPDATE Configuracao SET dsServidorSmtp = NULL"));
    ConfiguracaoLoja().carrega(db());
    auto* t = abre("VNAEI");
    ASSERT_NE(t, nullptr);
    t->RGStatus->setItemIndex(0);
    t->dtInic->setDate(QDate(2026, 1, 1));
    t->dtFin->setDate(QDate(2026, 12, 31));
    t->AtualizaConsulta();
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Número"), 1)) << t->LblListados->text().toStdString();
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->CBCliente->currentText(), QStringLiteral("Padaria Central"));

    // Settling asks no right beyond the menu's: the call goes to settling; the user cancels it.
    ASSERT_TRUE(t->BtnBaixa->isEnabled());
    clica(t->BtnBaixa);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Baixa);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!"))) << mensagens().textos().join('|').toStdString();
    clica(t->BtnMdCancelar);
    mensagens().limpa();

    clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtContato->setText(QStringLiteral("Dona Rosa"));
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(t->isEnabled());
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Registro Alterado com sucesso!"),
                                                 QStringLiteral("Email não enviado: a conta de envio de email da loja não está configurada.")}));
    EXPECT_EQ(um("SELECT dsContato FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("Dona Rosa"));
    // The hidden materials are kept by the save.
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 1);
    EXPECT_TRUE(smtp.mensagens().isEmpty());

    mensagens().limpa();
    clica(t->BtnMdNovo);
    escolhe(t->CBTipo, QStringLiteral("Corretiva"));
    escolhe(t->CBTecnico, QStringLiteral("Carlos Técnico"));
    escolhe(t->CBCliente, QStringLiteral("Sem Cadastro"));
    t->EdtContato->setText(QStringLiteral("Alguém"));
    clica(t->BtnMdSalvar);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(um("SELECT COUNT(*) FROM Chamado").toInt(), 1);
    clica(t->BtnMdCancelar);

    mensagens().limpa();
    mensagens().responde({true});
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Número"), 1));
    clica(t->BtnMdExcluir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Chamado excluído com sucesso!"))) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(um("SELECT COUNT(*) FROM Chamado").toInt(), 0);
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado").toInt(), 0);
}

// Leaving the appointment or the closing time emptied: "Hora inválida!", the field left empty for
// a time to be typed (an emptied arrival or departure time becomes "00:00:00" instead).
TEST_F(EmailChamadoTela, HoraMarcadaEEncerramentoVaziosSaoInvalidos)
{
    auto* t = abre("VN");
    ASSERT_NE(t, nullptr);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    clica(t->BtnMdNovo);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    const auto sai = [](QWidget* campo) {
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &saida);
    };
    for (QLineEdit* campo : {t->EdtHoraMarcada, t->EdtHoraEncerramento}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        campo->clear();
        mensagens().limpa();
        sai(campo);
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Hora inválida!"));
        EXPECT_NE(campo->text(), QStringLiteral("00:00:00"));
        campo->setText(QStringLiteral("9:5:0"));
        mensagens().limpa();
        sai(campo);
        EXPECT_TRUE(mensagens().textos().isEmpty());
        EXPECT_EQ(campo->text(), QStringLiteral("09:05:00"));
    }
}

// The print button on each page: the list printout from the list page, the call sheet of "Chamado
// de" (refused without a number), the listing by customer; without the "I" right nothing prints.
TEST_F(EmailChamadoTela, ImprimeDeCadaPagina)
{
    chamadoAberto("R", QDate(2026, 3, 2));
    auto* t = abre("VI");
    ASSERT_NE(t, nullptr);
    t->dtInic->setDate(QDate(2026, 1, 1));
    t->dtFin->setDate(QDate(2026, 12, 31));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Número"), 1)) << t->LblListados->text().toStdString();
    auto* v = previaSemBloquear([t] { clica(t->BtnMdImprimir); }, QStringLiteral("chamados-email-rel-lista.png"));
    EXPECT_NE(v, nullptr);
    if (v)
        v->close();

    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    EXPECT_EQ(t->Edtcons1->text(), QStringLiteral("1"));
    v = previaSemBloquear([t] { clica(t->BtnMdImprimir); }, QStringLiteral("chamados-email-rel-ficha.png"));
    EXPECT_NE(v, nullptr);
    if (v)
        v->close();
    t->Edtcons1->clear();
    mensagens().limpa();
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um chamado técnico na aba de consulta!")});

    t->RGItems->setItemIndex(1);
    t->RGItemsClick();
    EXPECT_FALSE(t->Edtcons1->isEnabled());
    EXPECT_TRUE(t->CBconsulta->isEnabled());
    escolhe(t->CBconsulta, QStringLiteral("Padaria Central"));
    EXPECT_EQ(t->CBCodigo->currentText(), QStringLiteral("10"));
    escolhe(t->CBconsulta, QStringLiteral("<<TODOS>>"));
    EXPECT_EQ(t->CBCodigo->currentIndex(), -1);
    t->DTInicial->setDate(QDate(2026, 3, 1));
    v = previaSemBloquear([t] { clica(t->BtnMdImprimir); }, QStringLiteral("chamados-email-rel-cliente.png"));
    EXPECT_NE(v, nullptr);
    if (v)
        v->close();

    // Without the print right: the permission message and no preview.
    EstadoLogin().Permissoes[0][5] = QString();
    mensagens().limpa();
    v = previaSemBloquear([t] { clica(t->BtnMdImprimir); }, QString());
    EXPECT_EQ(v, nullptr);
    EXPECT_FALSE(mensagens().textos().isEmpty());
}

// The list of the register with e-mail: "Baixados" takes the period on the departure date, the
// others on the call date; "Público" is every customer kind but "I"; "Remoto" lists remote calls.
TEST_F(EmailChamadoTela, ListaBaixadosPelaSaidaPublicoERemoto)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (12, 'Prefeitura', 'C', 'S')"));
    sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado) VALUES (12, 1, '2')"));
    const struct {
        int numero;
        int cliente;
        const char* tipo;
        const char* status;
        QDate data;
        QDate saida;
    } chamados[] = {
        {1, 10, "C", "F", QDate(2026, 1, 10), QDate(2026, 3, 5)},  // closed in the period, opened before it
        {2, 10, "P", "F", QDate(2026, 3, 3), QDate(2026, 4, 2)},   // opened in the period, closed after it
        {3, 12, "R", "A", QDate(2026, 3, 4), QDate()},
    };
    for (const auto& c : chamados)
        zv::db::executa(db(),
                        QStringLiteral("INSERT INTO Chamado (cdChamado, cdPessoa, cdPessoa_1, dsTipo, dsStatus, dtData, dtSaida, hrmarcada) "
                                       "VALUES (:n, :c, 20, :t, :s, :d, :x, '8:00:00')"),
                        {{"n", c.numero}, {"c", c.cliente}, {"t", QString::fromLatin1(c.tipo)}, {"s", QString::fromLatin1(c.status)},
                         {"d", c.data}, {"x", c.saida.isValid() ? QVariant(c.saida) : QVariant(QMetaType(QMetaType::QDate))}});
    auto* t = abre("V");
    ASSERT_NE(t, nullptr);
    t->dtInic->setDate(QDate(2026, 3, 1));
    t->dtFin->setDate(QDate(2026, 3, 31));
    const auto listados = [t](int status, int tipo, int classe) {
        t->RGStatus->setItemIndex(status);
        t->RGTipo->setItemIndex(tipo);
        t->RGPubPriv->setItemIndex(classe);
        t->AtualizaConsulta();
        QList<int> numeros;
        for (int r = 0; r < t->ADOQryConsulta->rowCount(); ++r)
            numeros << t->ADOQryConsulta->data(t->ADOQryConsulta->index(r, 0)).toInt();
        return numeros;
    };
    EXPECT_EQ(listados(2, 0, 0), QList<int>{1});          // Baixados
    EXPECT_EQ(listados(0, 0, 0), (QList<int>{2, 3}));     // Todos
    EXPECT_EQ(listados(0, 0, 2), QList<int>{3});          // Público
    EXPECT_EQ(listados(0, 0, 1), QList<int>{2});          // Privado
    EXPECT_EQ(listados(0, 3, 0), QList<int>{3});          // Remoto
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> 1"));
}

// A name typed over the chosen customer is not that customer: "Mercado Norte" (nobody) typed over
// Padaria Central undoes the choice and her details, so neither a new call nor a change stores a
// call for Padaria under the typed name and nothing is mailed; "padaria central" typed in full is
// Padaria again when the box is left, and the call is stored, mailed and copied for her alone.
TEST_F(EmailChamadoTela, NomeDigitadoSobreOClienteEscolhidoNaoViraOutroCliente)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo, dsEmail) VALUES (13, 'Outro Cliente', 'C', 'S', "
                       "'outro@cliente.com.br')"));
    sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdCodigo) VALUES (13, 1)"));
    sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (13, '12345678909')"));
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, dsCidade, dsUf) VALUES (13, 'Rua Norte, 5', 'Campinas', 'SP')"));
    auto* t = abre("VNAEIB");
    ASSERT_NE(t, nullptr);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    clica(t->BtnMdNovo);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    escolhe(t->CBTipo, QStringLiteral("Corretiva"));
    escolhe(t->CBTecnico, QStringLiteral("Carlos Técnico"));
    escolhe(t->CBCliente, QStringLiteral("Padaria Central"));
    t->EdtContato->setText(QStringLiteral("Sr. Joaquim"));
    t->MMcausa->setPlainText(QStringLiteral("PDV travado"));
    // The name typed and the box left with Tab, as the clerk goes on to the next field.
    const auto digitaCliente = [t](const QString& nome) {
        digitaSobre(t->CBCliente, nome);
        tecla(t->CBCliente, Qt::Key_Tab);
    };
    digitaCliente(QStringLiteral("Mercado Norte"));
    EXPECT_EQ(t->CBCodigocli->currentIndex(), -1);
    EXPECT_TRUE(t->emailCliente.isEmpty());
    EXPECT_TRUE(t->EdtEndereco->text().isEmpty());
    mensagens().limpa();
    clicaComMouse(t->BtnMdSalvar);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(um("SELECT COUNT(*) FROM Chamado").toInt(), 0);
    EXPECT_TRUE(smtp.mensagens().isEmpty());

    digitaCliente(QStringLiteral("padaria central"));
    mensagens().limpa();
    clicaComMouse(t->BtnMdSalvar);
    ASSERT_TRUE(zv::teste::esperaAte([t] { return t->isEnabled(); }));
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Inclusão Ok!")) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(um("SELECT cdPessoa FROM Chamado WHERE cdChamado = 1").toInt(), 10);
    ASSERT_EQ(smtp.mensagens().size(), 1);
    EXPECT_EQ(smtp.mensagens()[0].para, (QList<QByteArray>{"<suporte@loja.com.br>", "<padaria@cliente.com.br>"}));
    EXPECT_TRUE(htmlRecebido(0).contains(QStringLiteral("<hr>Cliente: Padaria Central\r\n"))) << htmlRecebido(0).toStdString();
    EXPECT_FALSE(htmlRecebido(0).contains(QStringLiteral("Mercado Norte")));

    // A change: another customer's name typed over Padaria's and not chosen is refused, the call
    // stays hers and no mail goes; chosen from the list, the change moves the call and its mail.
    // (The mail's wait window took the activation; the clerk is back on the register.)
    QApplication::setActiveWindow(t->window());
    processa();
    mensagens().limpa();
    clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    digitaCliente(QStringLiteral("Mercado Norte"));
    clicaComMouse(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Você não preencheu os campos obrigatórios!")});
    EXPECT_EQ(um("SELECT cdPessoa FROM Chamado WHERE cdChamado = 1").toInt(), 10);
    EXPECT_EQ(smtp.mensagens().size(), 1);
    digitaCliente(QStringLiteral("Outro Cliente"));
    EXPECT_EQ(t->CBCodigocli->currentText(), QStringLiteral("13"));
    mensagens().limpa();
    clicaComMouse(t->BtnMdSalvar);
    ASSERT_TRUE(zv::teste::esperaAte([t] { return t->isEnabled(); }));
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Registro Alterado com sucesso!")) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(um("SELECT cdPessoa FROM Chamado WHERE cdChamado = 1").toInt(), 13);
    ASSERT_EQ(smtp.mensagens().size(), 2);
    EXPECT_EQ(smtp.mensagens()[1].para, (QList<QByteArray>{"<suporte@loja.com.br>", "<outro@cliente.com.br>"}));
    EXPECT_TRUE(htmlRecebido(1).contains(QStringLiteral("<hr>Cliente: Outro Cliente\r\n")));
}

// The listing of the print page names the customer whose calls it lists: a name typed over the
// chosen one is refused before anything is previewed.
TEST_F(EmailChamadoTela, ListagemNaoImprimeNomeDigitadoSobreOEscolhido)
{
    chamadoAberto("R", QDate(2026, 3, 2));
    auto* t = abre("VI");
    ASSERT_NE(t, nullptr);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    t->RGItems->setItemIndex(1);
    t->RGItemsClick();
    t->DTInicial->setDate(QDate(2026, 3, 1));
    escolhe(t->CBconsulta, QStringLiteral("Padaria Central"));
    digitaSobre(t->CBconsulta, QStringLiteral("Mercado Norte"));
    EXPECT_EQ(t->CBCodigo->currentIndex(), -1);
    mensagens().limpa();
    auto* v = previaSemBloquear([t] { clicaComMouse(t->BtnMdImprimir); }, QString());
    EXPECT_EQ(v, nullptr);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um cliente da lista!")});

    digitaSobre(t->CBconsulta, QStringLiteral("padaria central"));
    tecla(t->CBconsulta, Qt::Key_Tab);
    v = previaSemBloquear([t] { clicaComMouse(t->BtnMdImprimir); }, QStringLiteral("chamados-email-rel-cliente-digitado.png"));
    ASSERT_NE(v, nullptr);
    const QStringList textos = v->modelo().textos();
    v->close();
    EXPECT_EQ(t->CBCodigo->currentText(), QStringLiteral("10"));
    EXPECT_TRUE(textos.join('|').contains(QStringLiteral("Cliente ->  Padaria Central"))) << textos.join('|').toStdString();
}
