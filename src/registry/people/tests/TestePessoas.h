#pragma once
// Fixture pieces shared by the person registries' tests (customers, suppliers, employees).
#include "TesteModulo.h"
#include "Tela.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/report/Modelo.h"
#include "frame/session/EstadoLogin.h"

#include <QFile>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

// Rows of a query as "a|b|c" texts, compared and printed as standard strings.
struct LinhasTexto : std::vector<std::string> {
    LinhasTexto() = default;
    LinhasTexto(std::initializer_list<QString> l)
    {
        for (const QString& t : l)
            push_back(t.toStdString());
    }
};

// A registry screen's rights one at a time: the modes granted (viewing and all others but one) and
// the button the missing mode guards. New, Change and Delete first, then Print.
struct DireitoRecusado {
    const char* modos;
    const char* botao;
};
inline constexpr DireitoRecusado DireitosRecusados[] = {
    {"VAEI", "BtnMdNovo"}, {"VNEI", "BtnMdAlterar"}, {"VNAI", "BtnMdExcluir"}, {"VNAE", "BtnMdImprimir"}};
// New, Change and Delete only (screens whose print is not guarded the same way).
inline constexpr std::span<const DireitoRecusado> DireitosRecusadosGravacao{DireitosRecusados, 3};

// A valid CNPJ and a valid CPF (check digits right), as the screens mask them.
inline constexpr const char* CnpjValido = "11.222.333/0001-81";
inline constexpr const char* CpfValido = "529.982.247-25";

// Leaves a field for the next one that takes the focus, as Tab does.
inline void sai(QWidget* w)
{
    w->setFocus();
    zv::teste::processa();
    QWidget* proximo = w->nextInFocusChain();
    while (proximo != w && !(proximo->isEnabled() && proximo->isVisible() && (proximo->focusPolicy() & Qt::TabFocus)))
        proximo = proximo->nextInFocusChain();
    proximo->setFocus();
    zv::teste::processa();
}

// Every text printed on a report's pages, page after page.
inline QStringList textosImpressos(const zv::rel::ModeloPaginas& m)
{
    QStringList r;
    for (const auto& p : m.paginas)
        for (const auto& i : p.itens)
            r << i.texto;
    return r;
}

// A person screen's proposals on New: the next code `codigo`, the kind radio at `tipo` (1 legal, -1
// none chosen) and the active box checked and locked.
template <class Tela>
void esperaPropostasDoNovo(const Tela* t, const QString& codigo, int tipo)
{
    EXPECT_EQ(t->EdtCodigo->text(), codigo);
    EXPECT_EQ(t->RgPessoaD->ItemIndex(), tipo);
    EXPECT_TRUE(t->CkbAtivosD->isChecked() && !t->CkbAtivosD->isEnabled());
}

// A person screen showing the fixtures' stored city: the municipality list's entry for SP,
// CAMPINAS, with its code.
template <class Tela>
void esperaCampinas(const Tela* t)
{
    EXPECT_EQ(t->CbxEstado->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(t->CbxCidade->currentText(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(t->EdtCdMunicipio->text(), QStringLiteral("3509502"));
}

// Chooses row `i` of a person screen's phone combo as the user does.
template <class Tela>
void escolheTelefone(Tela* t, int i)
{
    t->CbxTelefone->setCurrentIndex(i);
    Q_EMIT t->CbxTelefone->activated(i);
}

// A registry list's person codes ("Código"), in order.
inline QStringList codigosDe(const QSqlQueryModel* m)
{
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->record(i).value(QStringLiteral("Código")).toString();
    return r;
}

// The person's rows under the code, table by table ("Pessoa 0, P_Fisica 0, …"), its role's table
// `papel` last (none when empty).
inline QString linhasDaPessoa(const QSqlDatabase& db, int cd, const QString& papel)
{
    QStringList tabelas{QStringLiteral("Pessoa"), QStringLiteral("P_Fisica"), QStringLiteral("P_Juridica"),
                        QStringLiteral("Endereco"), QStringLiteral("Telefone")};
    if (!papel.isEmpty())
        tabelas << papel;
    QStringList r;
    for (const QString& t : tabelas)
        r << QStringLiteral("%1 %2").arg(t).arg(
            zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c").arg(t), {{"c", cd}}).toInt());
    return r.join(QStringLiteral(", "));
}
// Another station (its connection `outra`) deletes the person with every row of it, as its delete does.
inline void excluiPessoa(const QSqlDatabase& outra, int cd, const QString& papel)
{
    QStringList tabelas{QStringLiteral("P_Fisica"), QStringLiteral("P_Juridica"), QStringLiteral("Endereco"),
                        QStringLiteral("Telefone")};
    if (!papel.isEmpty())
        tabelas << papel;
    tabelas << QStringLiteral("Pessoa");
    for (const QString& t : tabelas)
        zv::db::executa(outra, QStringLiteral("DELETE FROM %1 WHERE cdPessoa = :c").arg(t), {{"c", cd}});
}

// A person registry's save and delete without the screen, user 7 logged in: queries on the
// test database, the event log and the error log.
class TesteGravacaoPessoa : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        EstadoLogin() = TEstadoLogin();
        EstadoLogin().cdUsuario = QStringLiteral("7");
    }
    void TearDown() override
    {
        EstadoLogin() = TEstadoLogin();
        TesteModulo::TearDown();
    }

public:
    QVariant um(const QString& texto, zv::db::Parametros p = {}) { return zv::db::escalar(db(), texto, p); }
    void sql(const QString& texto, zv::db::Parametros p = {}) { zv::db::executa(db(), texto, p); }
    int conta(const QString& tabela, int cdPessoa)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cdPessoa = :c").arg(tabela), {{"c", cdPessoa}}).toInt();
    }
    LinhasTexto linhas(const QString& consulta, zv::db::Parametros p = {})
    {
        zv::db::Consulta q(db(), consulta);
        q.executa(p);
        LinhasTexto r;
        while (q.proxima()) {
            QStringList campos;
            for (int i = 0; i < q.registro().count(); ++i)
                campos << q.valor(i).toString();
            r.push_back(campos.join(QLatin1Char('|')).toStdString());
        }
        return r;
    }
    LinhasTexto eventos()
    {
        return linhas(QStringLiteral("SELECT dsEvento, dsLancamento, cdOpcao, cdUsuario FROM LogEventos ORDER BY cdSequencial"));
    }
    QString logErros()
    {
        QFile f(CaminhoLogErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    using TesteBanco::recusa;
};
