#include "domain/caixa/DAOBanco.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;

namespace {

// The bank number of a call as the stored integer; false when it is not a number.
bool codigoBanco(const QString& numeroBanco, int& codigo)
{
    bool ok = false;
    codigo = numeroBanco.trimmed().toInt(&ok);
    return ok;
}

const QString filtroConta = QStringLiteral(" WHERE cdBanco = :BANCO AND ContaCorrente = :CONTA");

bool flagNumerica(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }

QString semUltimo(const QString& s) { return s.left(qMax(0, s.size() - 1)); }

} // namespace

QString TDAOBanco::digitoModulo11(const QString& digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    if (d > 9)
        return digitos.size() == 43 ? QStringLiteral("1") : QStringLiteral("0");
    return QString::number(d);
}

void TDAOBanco::separaAgenciaConta(TBanco& b, const QString& cdAgencia, const QString& contaCorrente)
{
    const QString ag = cdAgencia.trimmed();
    const QString numero = b.numeroBanco();
    // Default: the agency trimmed with its last character as digit, the account whole.
    b.setagencia(ag);
    b.setdigitoAgencia(ag.right(1));
    b.setconta(contaCorrente);
    b.setdigitoConta(contaCorrente.right(1));
    if (numero == QLatin1String("237")) {
        b.setagencia(semUltimo(cdAgencia));
        b.setdigitoAgencia(cdAgencia.right(1));
        b.setconta(semUltimo(contaCorrente));
    } else if (numero == QLatin1String("004") || numero == QLatin1String("047")) {
        b.setconta(semUltimo(contaCorrente));
    } else if (numero == QLatin1String("104")) {
        b.setdigitoAgencia(digitoModulo11(ag));
    } else if (numero == QLatin1String("001")) {
        b.setagencia(semUltimo(ag));
        b.setdigitoAgencia(cdAgencia.right(1));
        b.setconta(semUltimo(contaCorrente.trimmed()));
    } else if (numero == QLatin1String("748")) {
        b.setdigitoAgencia(ag.right(2));
    }
}

TBanco TDAOBanco::getBanco(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    TBanco b;
    int codigo = 0;
    if (!codigoBanco(numeroBanco, codigo))
        return b;
    Consulta q(db, QStringLiteral("SELECT cdBanco, nmBanco, LocalPgt, Aceite, Carteira, nmCliente, Instrucoes, ContaCorrente, "
                                  "AgenciaCedente, Especie, cdAgencia, cdMoeda, cdCodigoBanco, sequencialRemessa, tpBoleto, "
                                  "dsLayoutRemessa, vlJuros, vlMulta, CPFCNPJCedente, dsModalidade, caminhoRemessaBanco, "
                                  "semRegistro, emiteProtesto, tipoNomeClienteBoleto, GeraRemessa, diasBaixa, Edi7, "
                                  "dsTipoCedente, nrLayoutBoleto, dsTipoCobranca, dsContaRemessa, dsDigitoAgencia FROM Banco")
                       + filtroConta);
    q.executa({{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
    if (!q.proxima())
        return b;
    const auto txt = [&](const char* c) { return q.valor(QString::fromLatin1(c)).toString(); };
    const auto num = [&](const char* c) { return q.valor(QString::fromLatin1(c)).toInt(); };
    b.setnumeroBanco(QStringLiteral("%1").arg(num("cdBanco"), 3, 10, QLatin1Char('0')));
    b.setnomeBanco(txt("nmBanco"));
    b.setnossoNumero(GetNossoNumero(db, numeroBanco, contaCorrente));
    b.setespecie(txt("Especie"));
    b.setcarteira(txt("Carteira"));
    b.setaceite(txt("Aceite"));
    b.setmoeda(txt("cdMoeda"));
    b.setagencia_codigoCedente(txt("AgenciaCedente"));
    b.setcadastroBanco(txt("cdCodigoBanco"));
    b.setsequencialRemessa(QStringLiteral("%1").arg(num("sequencialRemessa"), 7, 10, QLatin1Char('0')));
    b.setlayoutRemessa(txt("dsLayoutRemessa"));
    b.setlayoutBoleto(num("nrLayoutBoleto"));
    b.setnomeCedente(txt("nmCliente"));
    b.setlocalPgto(txt("LocalPgt"));
    b.setinstrucoes(txt("Instrucoes"));
    b.setjurosDia(zv::Currency::paraQuatroCasas(q.valor(QStringLiteral("vlJuros")).toDouble()));
    b.setmultaAtraso(zv::Currency::paraQuatroCasas(q.valor(QStringLiteral("vlMulta")).toDouble()));
    b.settipoBoleto(txt("tpBoleto"));
    b.setcpfCnpjCedente(txt("CPFCNPJCedente"));
    b.setmodaliddade(txt("dsModalidade"));
    b.setcaminhoRemessaBanco(txt("caminhoRemessaBanco"));
    b.setsemRegistro(flagNumerica(q.valor(QStringLiteral("semRegistro"))));
    b.setemiteProtesto(flagNumerica(q.valor(QStringLiteral("emiteProtesto"))));
    b.settipoNomeClienteBoleto(num("tipoNomeClienteBoleto"));
    b.setGeraRemessa(flagNumerica(q.valor(QStringLiteral("GeraRemessa"))));
    b.setdiasBaixa(num("diasBaixa"));
    b.setedi7(txt("Edi7"));
    b.setdsTipoCedente(txt("dsTipoCedente"));
    b.settipoCobranca(txt("dsTipoCobranca").trimmed());
    b.setcontaRemessa(txt("dsContaRemessa").trimmed());
    b.setdigitoAgenciaBanco(txt("dsDigitoAgencia").trimmed());
    separaAgenciaConta(b, txt("cdAgencia"), txt("ContaCorrente"));
    return b;
}

QList<TBanco> TDAOBanco::getBancos(const QSqlDatabase& db)
{
    Consulta q(db, QStringLiteral("SELECT cdBanco, nmBanco, ContaCorrente FROM Banco "
                                  "WHERE COALESCE(ContaCorrente, '') <> '' AND COALESCE(cdAgencia, '') <> '' "
                                  "GROUP BY cdBanco, nmBanco, ContaCorrente ORDER BY zv_ordem(nmBanco), cdBanco, ContaCorrente NULLS FIRST"));
    q.executa();
    QList<std::pair<int, QString>> contas;
    while (q.proxima())
        contas.append({q.valor(0).toInt(), q.valor(2).toString()});
    QList<TBanco> lista;
    for (const auto& [codigo, conta] : contas)
        lista.append(getBanco(db, QString::number(codigo), conta));
    return lista;
}

QString TDAOBanco::getNomeBanco(const QSqlDatabase& db, int codigo)
{
    return zv::db::escalar(db, QStringLiteral("SELECT nmBanco FROM Banco WHERE cdBanco = :codigo ORDER BY COALESCE(ContaCorrente, '') LIMIT 1"),
                           {{"codigo", codigo}})
        .toString();
}

bool TDAOBanco::SemNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int codigo = 0;
    if (!codigoBanco(numeroBanco, codigo))
        return false;
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Banco") + filtroConta + QStringLiteral(" AND NossoNumero IS NULL"),
                           {{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}})
               .toInt()
           > 0;
}

QString TDAOBanco::GetNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int codigo = 0;
    if (!codigoBanco(numeroBanco, codigo))
        return {};
    const QVariant v = zv::db::escalar(db, QStringLiteral("SELECT COALESCE(NossoNumero, 0) FROM Banco") + filtroConta,
                                       {{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

qint64 TDAOBanco::AtualizaNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int codigo = 0;
    codigoBanco(numeroBanco, codigo);
    zv::db::Transacao t(db);
    // One statement reads and advances: the row stays locked until the caller's transaction ends.
    Consulta q(db, QStringLiteral("UPDATE Banco SET NossoNumero = COALESCE(NossoNumero, 0) + 1") + filtroConta
                       + QStringLiteral(" RETURNING NossoNumero"));
    q.executa({{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("Conta corrente não cadastrada para o banco %1: %2").arg(numeroBanco, contaCorrente));
    const qint64 novo = q.valor(0).toLongLong();
    // The statement ends before the commit (SQLite refuses to commit while one is running).
    q.query().finish();
    t.confirma();
    return novo;
}

int TDAOBanco::GetSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int codigo = 0;
    if (!codigoBanco(numeroBanco, codigo))
        return 0;
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(sequencialRemessa, 0) FROM Banco") + filtroConta,
                           {{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}})
        .toInt();
}

int TDAOBanco::AtualizaSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente)
{
    int linhas = 0;
    try {
        int codigo = 0;
        codigoBanco(numeroBanco, codigo);
        zv::db::Transacao t(db);
        Consulta q(db, QStringLiteral("UPDATE Banco SET sequencialRemessa = COALESCE(sequencialRemessa, 0) + 1") + filtroConta
                           + QStringLiteral(" RETURNING sequencialRemessa"));
        q.executa({{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
        if (!q.proxima())
            throw zv::Erro(QStringLiteral("Nenhuma linha foi afetada!"));
        linhas = 1;
        const int novo = q.valor(0).toInt();
        q.query().finish();
        t.confirma();
        return novo;
    } catch (const std::exception& e) {
        const QString crlf = QStringLiteral("\r\n");
        const QString msg = QStringLiteral("Erro ao atualizar o sequencial da remessa!") + crlf + QStringLiteral("Linhas afetadas: ")
                            + QString::number(linhas) + crlf + QStringLiteral("Agencia: ") + numeroBanco + crlf
                            + QStringLiteral("Conta corrente: ") + contaCorrente + crlf + crlf + QStringLiteral("Erro: ")
                            + zv::mensagemDe(e);
        throw zv::Erro(msg, zv::detalheDe(e));
    }
}

bool TDAOBanco::bancoCadastrado(const QSqlDatabase& db, int codigo) { return contasDoBanco(db, codigo) > 0; }

int TDAOBanco::contasDoBanco(const QSqlDatabase& db, int codigo)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Banco WHERE cdBanco = :codigo"), {{"codigo", codigo}}).toInt();
}

namespace {

QVariant textoBanco(const QString& s, int largura)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(largura > 0 ? s.left(largura) : s);
}

} // namespace

zv::db::Colunas TDAOBanco::colunas(const DadosBanco& d)
{
    return {{QStringLiteral("nmBanco"), textoBanco(d.nmBanco.trimmed(), 35)},
            {QStringLiteral("LocalPgt"), textoBanco(d.LocalPgt, 100)},
            {QStringLiteral("Aceite"), textoBanco(d.Aceite, 1)},
            {QStringLiteral("Carteira"), textoBanco(d.Carteira, 10)},
            {QStringLiteral("nmCliente"), textoBanco(d.nmCliente, 50)},
            {QStringLiteral("Instrucoes"), textoBanco(d.Instrucoes.trimmed(), 0)},
            {QStringLiteral("ContaCorrente"), textoBanco(d.ContaCorrente.trimmed(), 15)},
            {QStringLiteral("AgenciaCedente"), textoBanco(d.AgenciaCedente, 16)},
            {QStringLiteral("Especie"), textoBanco(d.Especie, 10)},
            {QStringLiteral("cdAgencia"), textoBanco(d.cdAgencia, 6)},
            {QStringLiteral("cdMoeda"), textoBanco(d.cdMoeda, 1)},
            {QStringLiteral("NossoNumero"), d.NossoNumero},
            {QStringLiteral("cdCodigoBanco"), textoBanco(d.cdCodigoBanco, 20)},
            {QStringLiteral("sequencialRemessa"), d.sequencialRemessa},
            {QStringLiteral("tpBoleto"), textoBanco(d.tpBoleto, 1)},
            {QStringLiteral("dsLayoutRemessa"), textoBanco(d.dsLayoutRemessa, 15)},
            {QStringLiteral("vlJuros"), d.vlJuros},
            {QStringLiteral("vlMulta"), d.vlMulta},
            {QStringLiteral("CPFCNPJCedente"), textoBanco(d.CPFCNPJCedente, 14)},
            {QStringLiteral("dsModalidade"), textoBanco(d.dsModalidade, 3)},
            {QStringLiteral("caminhoRemessaBanco"), textoBanco(d.caminhoRemessaBanco, 100)},
            {QStringLiteral("ativo"), d.ativo ? 1 : 0},
            {QStringLiteral("semRegistro"), d.semRegistro ? 1 : 0},
            {QStringLiteral("emiteProtesto"), d.emiteProtesto ? 1 : 0},
            {QStringLiteral("tipoNomeClienteBoleto"), d.tipoNomeClienteBoleto},
            {QStringLiteral("GeraRemessa"), d.GeraRemessa ? 1 : 0},
            {QStringLiteral("diasBaixa"), d.diasBaixa},
            {QStringLiteral("Edi7"), textoBanco(d.Edi7, 7)},
            {QStringLiteral("dsTipoCedente"), textoBanco(d.dsTipoCedente, 1)},
            {QStringLiteral("nrLayoutBoleto"), d.nrLayoutBoleto},
            {QStringLiteral("dsTipoCobranca"), textoBanco(d.dsTipoCobranca.trimmed(), 1)},
            {QStringLiteral("dsContaRemessa"), textoBanco(d.dsContaRemessa.trimmed(), 1)},
            {QStringLiteral("dsDigitoAgencia"), textoBanco(d.dsDigitoAgencia.trimmed(), 1)}};
}

void TDAOBanco::insere(const QSqlDatabase& db, const DadosBanco& d)
{
    Consulta q(db, QStringLiteral(
        "INSERT INTO Banco (cdBanco, nmBanco, LocalPgt, Aceite, Carteira, nmCliente, Instrucoes, ContaCorrente, AgenciaCedente, "
        "Especie, cdAgencia, cdMoeda, NossoNumero, cdCodigoBanco, sequencialRemessa, tpBoleto, dsLayoutRemessa, vlJuros, vlMulta, "
        "CPFCNPJCedente, dsModalidade, caminhoRemessaBanco, ativo, semRegistro, emiteProtesto, tipoNomeClienteBoleto, GeraRemessa, "
        "diasBaixa, Edi7, dsTipoCedente, nrLayoutBoleto, dsTipoCobranca, dsContaRemessa, dsDigitoAgencia) VALUES (:cdBanco, "
        ":nmBanco, :LocalPgt, :Aceite, :Carteira, :nmCliente, :Instrucoes, :ContaCorrente, :AgenciaCedente, :Especie, :cdAgencia, "
        ":cdMoeda, :NossoNumero, :cdCodigoBanco, :sequencialRemessa, :tpBoleto, :dsLayoutRemessa, :vlJuros, :vlMulta, "
        ":CPFCNPJCedente, :dsModalidade, :caminhoRemessaBanco, :ativo, :semRegistro, :emiteProtesto, :tipoNomeClienteBoleto, "
        ":GeraRemessa, :diasBaixa, :Edi7, :dsTipoCedente, :nrLayoutBoleto, :dsTipoCobranca, :dsContaRemessa, :dsDigitoAgencia)"));
    const zv::db::Colunas valores = colunas(d);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.param(it.key(), it.value());
    q.param(QStringLiteral("cdBanco"), d.cdBanco);
    q.executa();
}

QStringList TDAOBanco::alteraCopia(const QSqlDatabase& db, const DadosBanco& lido, const DadosBanco& mostrado,
                                   const DadosBanco& novo, const QString& registro)
{
    // The row by its number and its account as it holds it (an account never given is null).
    Consulta q(db, QStringLiteral("SELECT ContaCorrente FROM Banco WHERE cdBanco = :BANCO AND COALESCE(ContaCorrente, '') = :CONTA"));
    q.executa({{"BANCO", lido.cdBanco}, {"CONTA", lido.ContaCorrente.trimmed()}});
    if (!q.proxima())
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    const zv::db::Colunas chave{{QStringLiteral("cdBanco"), lido.cdBanco}, {QStringLiteral("ContaCorrente"), q.valor(0)}};
    q.query().finish();
    return zv::db::gravaAlteracoes(db, QStringLiteral("Banco"), chave, zv::db::CopiaCarregada{colunas(lido), colunas(mostrado)},
                                   colunas(novo), registro);
}

bool TDAOBanco::exclui(const QSqlDatabase& db, int codigo, const QString& contaCorrente)
{
    // The row by its number and its account as it holds it (an account never given is null).
    Consulta q(db, QStringLiteral("SELECT ContaCorrente FROM Banco WHERE cdBanco = :BANCO AND COALESCE(ContaCorrente, '') = :CONTA"));
    q.executa({{"BANCO", codigo}, {"CONTA", contaCorrente.trimmed()}});
    if (!q.proxima())
        return false;
    const QVariant guardada = q.valor(0);
    q.query().finish();
    // Accounts, cheques, slips and return files name the bank by its number: the last row of the
    // number stays while they do; another row of the same bank keeps the number named.
    zv::db::exigeSemReferencias(db, QStringLiteral("Banco"),
                                {{QStringLiteral("cdBanco"), codigo}, {QStringLiteral("ContaCorrente"), guardada}},
                                {QStringLiteral("Conta"), QStringLiteral("Cheque")});
    return zv::db::executa(db, QStringLiteral("DELETE FROM Banco WHERE cdBanco = :CDBANCO AND COALESCE(ContaCorrente, '') = :CONTA"),
                           {{"CDBANCO", codigo}, {"CONTA", contaCorrente.trimmed()}})
           > 0;
}
