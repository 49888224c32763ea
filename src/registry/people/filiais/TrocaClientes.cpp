// The customer side of the branch exchange: search, export lines, comparison and import of one
// customer, on the calling thread's connection.
#include "people/filiais/TrocaClientes.h"

#include "domain/comum/Dominio.h"
#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Identificacao.h"
#include "domain/filiais/ArquivoTroca.h"
#include "domain/pessoas/Cliente.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace zv::cadastros::filiais {

using namespace zv::filiais;

namespace {

const QString SecaoFiliais = QStringLiteral("Filiais");
const QString ChaveRegiao = QStringLiteral("RegiaoClientesImportados");
const QString ChaveVendedor = QStringLiteral("VendedorClientesImportados");

// The code's digits, or the name or document beginning with the typed text (case and accents
// ignored: a CNPJ may hold letters).
zv::db::FiltroTexto condicaoPesquisa(PesquisaCliente tipo, const QString& texto)
{
    if (tipo == PesquisaCliente::Codigo) {
        // The code begins with the typed text, each typed character a plain one.
        return zv::db::filtroTexto(QStringLiteral("CAST(P.cdPessoa AS VARCHAR(10))"), QStringLiteral("TEXTO"), texto,
                                   zv::db::Busca::ComecaCom);
    }
    const QString coluna = tipo == PesquisaCliente::Nome  ? QStringLiteral("P.nmPessoa")
                           : tipo == PesquisaCliente::CPF ? QStringLiteral("PF.dsCPF")
                                                          : QStringLiteral("PJ.CGC");
    return zv::db::filtroTexto(coluna, QStringLiteral("TEXTO"), texto, zv::db::Busca::ComecaCom);
}

// A setting of Quillon.ini [Filiais]; the default when the key is missing or empty.
QString configuracao(const QString& chave, const QString& padrao)
{
    const QString v = LeIniQuillon(SecaoFiliais, chave).trimmed();
    return v.isEmpty() ? padrao : v;
}

// Whether `sql` finds a row for that whole-number code (a text that is no number has none).
bool existeCodigo(const QString& sql, const QString& codigo)
{
    bool ok = false;
    const int n = codigo.toInt(&ok);
    return ok && !zv::db::escalar(conexao(), sql, {{"codigo", n}}).isNull();
}

QString codigoNome(int codigo, const QString& nome) { return QString::number(codigo) + QStringLiteral(" - ") + nome; }

// The local customer's region as stored; none for a null column.
std::optional<int> regiaoLocal(int cdPessoa)
{
    const QVariant v = zv::db::escalar(conexao(), QStringLiteral("SELECT cdRegiao FROM Cliente WHERE cdPessoa = :c"),
                                       {{"c", cdPessoa}});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// What the branch file never carries is kept as the local customer has it: the credit restriction
// and its reason, the location, the card, the deferred discount and the other commercial terms of
// the customer row, the recipient's indicator and the birth date.
void mantemOsDadosLocais(TCliente& cliente, int cdPessoa)
{
    Consulta q(conexao(),
               QStringLiteral("SELECT C.dsMotivo, C.dsRestricao, C.dsLocalizacao, C.nrCartao, C.vlDescPrazo, C.dsVista, "
                              "C.dsInscricaoMunicipal, C.cdMatriz, C.dsFaturaUnica, "
                              "C.naoEmiteBoleto, P.dsIndIEDest AS indPessoa, PF.dtNascimento "
                              "FROM Cliente C JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                              "LEFT JOIN P_Fisica PF ON PF.cdPessoa = C.cdPessoa WHERE C.cdPessoa = :c"));
    q.param(QStringLiteral("c"), cdPessoa);
    q.executa();
    if (!q.proxima())
        return;
    const auto sim = [&q](const char* campo) { return ::texto(q.valor(QString::fromLatin1(campo))) == QLatin1String("S"); };
    const auto um = [&q](const char* campo) { return q.valor(QString::fromLatin1(campo)).toInt() == 1; };
    // A text the file does bring (another program may fill it) is taken; an empty one keeps the local.
    const auto texto = [&q](const QString& doArquivo, const char* campo) {
        return doArquivo.isEmpty() ? ::texto(q.valor(QString::fromLatin1(campo))) : doArquivo;
    };
    cliente.setdsMotivo(texto(cliente.dsMotivo(), "dsMotivo"));
    cliente.setrestricao(sim("dsRestricao"));
    cliente.setlocalizacao(texto(cliente.localizacao(), "dsLocalizacao"));
    cliente.setnrCartao(texto(cliente.nrCartao(), "nrCartao"));
    cliente.setvlDescPrazo(q.valor(QStringLiteral("vlDescPrazo")).toDouble());
    cliente.setsomenteAVista(sim("dsVista"));
    cliente.setdsInscricaoMunicipal(texto(cliente.dsInscricaoMunicipal(), "dsInscricaoMunicipal"));
    cliente.setcdMatriz(q.valor(QStringLiteral("cdMatriz")).toInt());
    cliente.setfaturaUnica(um("dsFaturaUnica"));
    cliente.setnaoEmiteBoleto(um("naoEmiteBoleto"));
    static_cast<TPessoa&>(cliente).setdsIndIEDest(um("indPessoa"));
    const QDateTime nascimento = zv::db::momentoDe(q.valor(QStringLiteral("dtNascimento")));
    if (nascimento.isValid() && cliente.isPessoaFisica()) {
        TPessoaFisicaJuridica parte = cliente.pessoaFisicaJuridica().value_or(TPessoaFisicaJuridica());
        if (!parte.dtNascimento().isValid())
            parte.setdtNascimento(nascimento);
        cliente.setpessoaFisicaJuridica(parte);
    }
}

TRegiao regiao(int cdRegiao)
{
    TRegiao r;
    r.setcdRegiao(cdRegiao);
    return r;
}

// The customer read fills some fields that the save does not write, and the save writes others
// the read leaves empty: the values the file carries go where the save takes them. The registry
// keeps the nickname in the person part (a natural person's dsNaturalidade, a company's
// nmContato), with a company's legal name; the file leaves that part empty. The wholesale flag,
// the cash discount and the pre-sale note travel in isAtacado, descontoPercentual and
// observacaoPrevenda and are written from atacado, vlDescVista and dsPrevenda.
void preparaGravacao(TCliente& c)
{
    c.setatacado(c.atacado() || c.isAtacado());
    if (c.vlDescVista() == 0)
        c.setvlDescVista(c.descontoPercentual());
    if (c.dsPrevenda().isEmpty())
        c.setdsPrevenda(c.observacaoPrevenda());

    TPessoaFisicaJuridica parte = c.pessoaFisicaJuridica().value_or(TPessoaFisicaJuridica());
    if (c.isPessoaFisica()) {
        if (parte.dsNaturalidade().isEmpty())
            parte.setdsNaturalidade(c.apelido());
    } else {
        if (parte.nmContato().isEmpty())
            parte.setnmContato(c.apelido());
        if (parte.nmRazao().isEmpty())
            parte.setnmRazao(c.razaoSocial());
    }
    c.setpessoaFisicaJuridica(parte);
}

} // namespace

QList<ClienteListado> pesquisarClientes(PesquisaCliente tipo, const QString& texto, const QDate& inicio,
                                        const QDate& fim)
{
    const zv::db::FiltroTexto filtro = condicaoPesquisa(tipo, texto);
    Consulta q(conexao(),
               QStringLiteral("SELECT DISTINCT P.nmPessoa, P.cdPessoa, PF.dsCPF, PJ.CGC FROM Pessoa P "
                              "INNER JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                              "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
                              "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa "
                              "WHERE P.SER = 'C' AND P.dsAtivo = 'S' AND "
                              "((P.dtAlteracao BETWEEN :DTINI AND :DTFIM) OR (P.dtCadastro BETWEEN :DTINI1 AND :DTFIM1)) "
                              "AND %1 ORDER BY P.cdPessoa")
                   .arg(filtro.sql));
    filtro.vincula(q);
    q.executa({{"DTINI", inicio}, {"DTFIM", fim}, {"DTINI1", inicio}, {"DTFIM1", fim}});
    QList<ClienteListado> lista;
    while (q.proxima())
        lista.append({q.valor(QStringLiteral("cdPessoa")).toInt(), ::texto(q.valor(QStringLiteral("nmPessoa")))});
    return lista;
}

int localizarCliente(const TCliente& cliente, ChaveCliente chave)
{
    const QString base = QStringLiteral("SELECT P.cdPessoa FROM Pessoa P INNER JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                                        "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
                                        "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa");
    QVariant codigo;
    switch (chave) {
    case ChaveCliente::Codigo:
        codigo = zv::db::escalar(conexao(), base + QStringLiteral(" WHERE P.SER = 'C' AND P.cdPessoa = :VALOR"),
                                 {{"VALOR", cliente.codigo()}});
        break;
    case ChaveCliente::Nome:
        // The name exactly so first, else alike but for case and accents; of several, the smaller code.
        codigo = zv::db::identifica(conexao(), base, QStringLiteral("P.nmPessoa"), QStringLiteral("P.cdPessoa"), cliente.nome(),
                                    QStringLiteral("P.SER = 'C'"));
        break;
    case ChaveCliente::CPF_CNPJ:
        // A customer without a document is no match for every other one without it.
        if (cliente.CPF_CNPJ().isEmpty())
            return 0;
        codigo = zv::db::escalar(conexao(),
                                 base + QStringLiteral(" WHERE P.SER = 'C' AND %1 ORDER BY P.cdPessoa LIMIT 1")
                                            .arg(cliente.isPessoaFisica() ? QStringLiteral("PF.dsCPF = :VALOR")
                                                                          : QStringLiteral("PJ.CGC = :VALOR")),
                                 {{"VALOR", cliente.CPF_CNPJ()}});
        break;
    }
    return codigo.isNull() ? 0 : codigo.toInt();
}

std::optional<QByteArray> linhaCliente(int codigo)
{
    const std::optional<TCliente> c = TNEGCliente::getCliente(codigo, false);
    if (!c)
        return std::nullopt;
    return clienteParaJson(*c);
}

bool ComparacaoClientes::clienteJaComparado(const TCliente& cliente) const
{
    return m_listaCliente.contains(cliente.codigo());
}

std::optional<ComparacaoClientes::Linha> ComparacaoClientes::compara(const TCliente& cliente, ChaveCliente chave)
{
    if (clienteJaComparado(cliente))
        return std::nullopt;
    m_listaCliente.insert(cliente.codigo());
    Linha l{codigoNome(cliente.codigo(), cliente.nome()), MarcaInclusao};
    if (const int local = localizarCliente(cliente, chave))
        if (const std::optional<TCliente> c = TNEGCliente::getCliente(local, false))
            l.local = codigoNome(c->codigo(), c->nome());
    return l;
}

DestinoClientesImportados DestinoClientesImportados::configurado()
{
    DestinoClientesImportados d;
    d.regiao = configuracao(ChaveRegiao, d.regiao);
    d.vendedor = configuracao(ChaveVendedor, d.vendedor);
    return d;
}

void DestinoClientesImportados::verifica() const
{
    if (!existeCodigo(QStringLiteral("SELECT cdRegiao FROM Regiao WHERE cdRegiao = :codigo"), regiao))
        throw zv::Erro(QStringLiteral("A região %1, definida para os clientes importados, não está cadastrada. "
                                      "Verifique a chave %2 da seção [%3] do Quillon.ini.")
                           .arg(regiao, ChaveRegiao, SecaoFiliais));
    if (!existeCodigo(QStringLiteral("SELECT cdPessoa FROM Funcionario WHERE cdPessoa = :codigo"), vendedor))
        throw zv::Erro(QStringLiteral("O vendedor %1, definido para os clientes importados, não está cadastrado. "
                                      "Verifique a chave %2 da seção [%3] do Quillon.ini.")
                           .arg(vendedor, ChaveVendedor, SecaoFiliais));
}

QString importarCliente(TCliente cliente, ChaveCliente chave, const DestinoClientesImportados& destino, int cdUsuario)
{
    cliente.settipoPessoa(tpCliente);
    preparaGravacao(cliente);
    const int local = localizarCliente(cliente, chave);
    std::optional<TCliente> existente = local ? TNEGCliente::getCliente(local, false) : std::nullopt;
    if (existente) {
        // The local customer keeps his code, region, salesman and phones (the file has no phones).
        cliente.setcodigo(existente->codigo());
        cliente.setregiao(regiao(regiaoLocal(local).value_or(destino.codigoRegiao())));
        cliente.setvendedor(std::nullopt);
        cliente.settelefones(existente->telefones());
        mantemOsDadosLocais(cliente, local);
        try {
            TNEGPEssoa::AlterarPessoa(cliente);
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TfrmCriarArquivosImportacaoCliente.importarClientes"), zv::detalheDe(e));
            return QStringLiteral("Erro ao alterar o cliente ") + codigoNome(cliente.codigo(), cliente.nome())
                + QLatin1Char('.');
        }
        return QStringLiteral("Cliente ") + codigoNome(cliente.codigo(), cliente.nome())
            + QStringLiteral(" alterado com sucesso.");
    }
    cliente.setregiao(regiao(destino.codigoRegiao()));
    cliente.setvendedor(TFuncionario(destino.codigoVendedor(), QString()));
    try {
        TNEGPEssoa::SalvarPessoa(cliente, cdUsuario);
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TfrmCriarArquivosImportacaoCliente.importarClientes"), zv::detalheDe(e));
        return QStringLiteral("Erro ao salvar o cliente ") + codigoNome(cliente.codigo(), cliente.nome())
            + QLatin1Char('.');
    }
    return QStringLiteral("Cliente ") + codigoNome(cliente.codigo(), cliente.nome())
        + QStringLiteral(" inserido com sucesso.");
}

} // namespace zv::cadastros::filiais
