#pragma once
#include "domain/pessoas/Cliente.h"
#include "domain/pessoas/DadosPessoa.h"
#include "domain/pessoas/Pessoa.h"
#include "domain/pessoas/PessoaDelivery.h"
#include "domain/pessoas/TipoPessoa.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Data access of persons of any role: Pessoa with its natural (P_Fisica) or legal (P_Juridica)
// part, the main address (Endereco), the phones (Telefone) and, for a customer, the Cliente row.
//
// Writing a customer needs the customer's own fields (region, salesperson, commercial flags), which
// only a TCliente holds: the save and the change come in two overloads sharing one implementation.
// A customer (kind tpCliente) must go through the TCliente overload; handed over as a plain
// TPessoa it has no customer region and fails like a customer without one, nothing written.
//
// The role letter written in Ser is the kind's (see letraTipoPessoa); the kinds without a letter
// of their own are stored as the registry screens store them: a maker "F" (a supplier flagged as
// maker), a creditor "D", a patient "X".
//
// It is also the store of persons: the only writer of Pessoa, P_Fisica, P_Juridica, Endereco,
// Telefone and the role rows (Cliente, Fornecedor, Funcionario, Transportadora, Diversos,
// Profissional, Filial; medical doctors and health plans are persons of their own letters). The
// store operations take the connection of the caller's open transaction as their first parameter,
// so a registry's save, its event-log row and the person's rows commit or roll back together; one
// called without an open transaction runs in one of its own. Every value is bound.
class TDAOPessoa {
public:
    // The statements a registry writes beyond the common ones below, each with its fixed SQL; the
    // values are bound by the statement's parameter names (see DAOPessoaPapeis.cpp).
    enum class Escrita {
        ComissaoAtacado,          // Pessoa.vlComAtacado of a new employee: ATACADO, CDPESSOA
        NomeConvenio,             // a health plan's name: nmPessoa, DATA, cdPessoa
        AvaliacaoFornecedorNova,  // a supplier's first rating: ATENDIMENTO, COMPETITIVIDADE, QUALIDADE,
                                  //   PONTUALIDADE, CONFORMIDADE, NRCLASSE, DSCLASSE, ATEND, PONT, QUAL, CODIGO
        AvaliacaoFornecedor,      // a later rating: the same values
        InsereTransportadora,     // CD, DSRNTC
        InsereDiversos,           // CDPESSOA
        InsereFilial,             // CD
        InsereProfissional,       // CDPESSOA (kept when there)
        InsereFuncionario,        // CDPESSOA, CDCARGO, NMFUNCIONARIO, VLSALARIO, DTDEMISSAO, NMMAE, NMPAI, DSINSS,
                                  //   DSISS, DSCARTRAB, DSESTCIVIL, DTADMISSAO, VLDESCONTO, CDSETOR, OBS
        TransfereVendedor,        // the customers of salesman COD2 go to COD1
        PessoaCartao,             // a card brand's change: NMPESSOA, DSATIVO, CDPESSOA
        PessoaAdmCartao,          // a card administrator's change: DSATIVO, NMPESSOA, DTCADASTRO, DSEMAIL,
                                  //   DSMEMO, DTALTERACAO, DSUSUARIO, DSHOMEPAGE, CDPESSOA
        JuridicaAdmCartao,        // its CNPJ and company name, the legal row's other columns kept
                                  //   (inserted when missing): CDPESSOA, CGC, NMRAZAO
        EnderecoAdmCartao,        // its address, the other columns kept (inserted when missing):
                                  //   CDPESSOA, CDENDERECO, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CEP, UF, CIDADE, CDMUNICIPIO
    };
    // Runs one of the statements above with its values.
    static void grava(const QSqlDatabase& db, Escrita escrita, const QVariantMap& valores);

    // A company column of the person's P_Juridica row filled only where it is blank (trimmed
    // empty); a filled one and a person without the row stay as they are. One statement.
    enum class CampoJuridica { nmRazao, dsInscricaoEstadual, CGC };
    static void completaJuridica(const QSqlDatabase& db, int cdPessoa, CampoJuridica campo, const QString& valor);

    // The code a registry proposes on New: the largest code plus one (1 on an empty table).
    static int codigoProposto(const QSqlDatabase& db);
    // The new person's code, taken inside the saving transaction under the column's lock.
    static int novoCodigo(const QSqlDatabase& db);
    // The new phone row's code, likewise.
    static int novoCodigoTelefone(const QSqlDatabase& db);

    // The one insert of a new person: a new code, the Pessoa row with its role letter, the natural
    // or legal part, the main address and the phones, inside the caller's transaction. Answers the
    // code; the role's own row is the caller's next store call.
    static int incluiPessoa(const QSqlDatabase& db, const zv::dominio::TNovaPessoa& nova);
    // Its parts. The Pessoa row: dtAlteracao is the server's date, dsUsuario the logged-in user.
    static void inserePessoa(const QSqlDatabase& db, int cdPessoa, const QString& ser, const zv::dominio::TDadosPessoa& dados);
    // The same in the form the new person asks for (see TNovaPessoa::cortaLarguras).
    static void inserePessoa(const QSqlDatabase& db, int cdPessoa, const zv::dominio::TNovaPessoa& nova);
    // Deletes both the natural and the legal row and inserts the one of `existir` ("J" legal,
    // anything else natural): switching the kind moves the documents. cortaLarguras false writes
    // the values as given (see TNovaPessoa::cortaLarguras) and only inserts; so do the two below.
    static void gravaFisicaJuridica(const QSqlDatabase& db, int cdPessoa, const QString& existir,
                                    const zv::dominio::TDadosFisica& fisica, const zv::dominio::TDadosJuridica& juridica,
                                    bool cortaLarguras = true);
    // Replaces the address row (cdEndereco = cdPessoa); as given, only inserts it.
    static void gravaEndereco(const QSqlDatabase& db, int cdPessoa, const zv::dominio::TEnderecoPessoa& endereco,
                              bool cortaLarguras = true);
    // Inserts the phone row with a new phone code; in the registries' form nothing when the
    // number is empty.
    static void insereTelefone(const QSqlDatabase& db, int cdPessoa, const zv::dominio::TTelefonePessoa& telefone,
                               bool cortaLarguras = true);
    // dsAtivo = "N"; false when the person is not there.
    static bool inativa(const QSqlDatabase& db, int cdPessoa);
    // dsAtivo = "S" (a supplier a purchase was received from is active again).
    static void ativa(const QSqlDatabase& db, int cdPessoa);
    // Deletes the natural and the legal row, the address, every phone and every delivery address of
    // the person.
    static void apagaDependentes(const QSqlDatabase& db, int cdPessoa);
    // Deletes the role row of the person in one of the role tables (Cliente, Fornecedor,
    // Funcionario, Transportadora, Diversos, Profissional, Filial); any other name is refused.
    static void apagaPapel(const QSqlDatabase& db, const QString& tabela, int cdPessoa);
    // Deletes the Pessoa row, inside the caller's transaction, once its own rows are gone; false when
    // the person was not there. A person still named elsewhere (the reference list of the schema:
    // launches, a customer's salesman, a product's supplier …) is refused with
    // zv::db::RegistroEmUso and nothing is deleted; `primeiro` names the tables looked at first
    // (the ones whose refusal the registry words apart).
    static bool apagaPessoa(const QSqlDatabase& db, int cdPessoa, const QStringList& primeiro = {});
    // A health plan's rows (legal row, then the person of role "V"); refused as apagaPessoa.
    static void apagaConvenio(const QSqlDatabase& db, int cdPessoa);

    // The Cliente row of a new customer of the customer registry: its columns by name (cdCodigo,
    // dsPublicoPrivado, dsLimCredito …, and the contract columns where contracts are kept), the
    // customer unprotected (dsExcluir "S"). A change goes through alteraCopia.
    static void insereCliente(const QSqlDatabase& db, int cdPessoa, const zv::db::Colunas& colunas);
    // Every customer loses its tax exemption (a change of the store's tax regime).
    static void retiraIsencaoClientes(const QSqlDatabase& db);
    // The Fornecedor row of a new supplier: its columns by name (TipoFreteFornecedor,
    // DescontoMaxPFisica, DescontoMaxPJuridica, nrIR, nrTR, dsFlag, dsFormaPagamento). A change goes
    // through alteraCopia.
    static void insereFornecedor(const QSqlDatabase& db, int cdPessoa, const zv::db::Colunas& colunas);

    // --- A record a registry loaded earlier, saved (DAOPessoaCopia.cpp) ---
    // The rows' columns in the registries' form, as the inserts above write them: Pessoa's columns a
    // registry edits (nmPessoa, Existir, dtCadastro, dsTipoRecebimento, dsAtivo, dsMemo, dsHomePage,
    // dsEmail, dsEmailNFe, vlComissao, dsIndIEDest, dsSUFRAMA; those of `nomes` when given; a
    // commission that is no number or is negative raises zv::Erro), the natural row (a birth date
    // typed whole and wrong raises zv::Erro), the legal row and the address (abroad: municipality
    // "9999999").
    static zv::db::Colunas colunasPessoa(const zv::dominio::TDadosPessoa& dados, const QStringList& nomes = {});
    static zv::db::Colunas colunasFisica(const zv::dominio::TDadosFisica& fisica);
    static zv::db::Colunas colunasJuridica(const zv::dominio::TDadosJuridica& juridica);
    static zv::db::Colunas colunasEndereco(const zv::dominio::TEnderecoPessoa& endereco);
    // What a change stamps on Pessoa: dtAlteracao the server's date, dsUsuario the logged-in user.
    static zv::db::Colunas carimboAlteracao(const QSqlDatabase& db);
    // The stored values of the columns of `forma`, row by row (a row not there is left out). A plain
    // read, taken when a registry shows the record.
    static zv::dominio::TCopiaPessoa leCopia(const QSqlDatabase& db, int cdPessoa, const zv::dominio::TCopiaPessoa& forma);
    // The change of a record a registry loaded (`carregada`) to what the user left (`novo`), inside
    // the caller's transaction. The Pessoa row is locked first: when it went, zv::db::CopiaVencida
    // (Excluido) and nothing is written. Each row's columns the user changed are compared, under
    // the row's lock, with what was loaded: another station changed one of them → CopiaVencida
    // (Alterado), nothing written; a row of the copy that went meanwhile likewise. Then only those
    // columns are written: the natural or legal row and the address updated in place, inserted
    // only where the row is missing and the user filled it; a change of kind (especie) deletes both
    // natural and legal rows and inserts the new kind's. `comAlteracao` is written on Pessoa when
    // anything changed. Answers whether anything was written. `registro` names the record in the
    // refusal ("o cliente 12 - ANA").
    static bool alteraCopia(const QSqlDatabase& db, int cdPessoa, const zv::dominio::TCopiaCarregadaPessoa& carregada,
                            const zv::dominio::TCopiaPessoa& novo, const QString& registro,
                            const zv::db::Colunas& comAlteracao = {});

    // A person's nickname (TApelidoPessoa) as stored, for a screen to show and keep.
    static zv::dominio::TApelidoPessoa leApelido(const QSqlDatabase& db, int cdPessoa);
    // The nickname a screen showed (`carregado`) changed to `novo` (cut to its column), in a
    // transaction of its own or the caller's: the person locked first, refused with
    // zv::db::CopiaVencida (nothing written) when the person or its row went or another station
    // changed the nickname since it was read. A person with neither row has nothing to change.
    static void alteraApelido(const QSqlDatabase& db, const zv::dominio::TApelidoPessoa& carregado, const QString& novo,
                              const QString& registro);

    // The store's clean-up: customers registered on or before `corte` without any launch since,
    // and suppliers without any launch since `corte`, become inactive.
    static void inativaClientesSemMovimento(const QSqlDatabase& db, const QDate& corte);
    static void inativaFornecedoresSemMovimento(const QSqlDatabase& db, const QDate& corte);

    // The person of the code with name, documents, role, main address (as stored), region and the
    // customer's restriction; a person of code -1 when the code does not exist.
    static TPessoa getPessoa(int codigo);
    // Code and name only; code 0 and an empty name when the code does not exist.
    static TPessoaDelivery getPessoa(int codigo, bool isApp);
    // The active person whose CPF (11 digits) or CNPJ (any other count) holds the digits of
    // Cpf_CNPJ, optionally limited to the roles of the set (of two holders, the smaller code);
    // code -1 when none.
    static TPessoa getPessoaPorCPFCNPJ(const QString& Cpf_CNPJ, const TTiposPessoas& pessoas);
    // The person of that name (any role, active or not): exactly so, else alike but for case and
    // accents, the smaller code of several (zv::db::identifica); code -1 when none.
    static TPessoa getPessoaPorNome(const QString& nome);
    // The person owning that phone number: name, code, document, form, role and main address.
    // "Pessoa não encontrada" when no phone matches.
    static TPessoa getPessoaPorTelefone(const QString& telefone);
    // Every person of the roles, active or not. An empty set (or one without letters) raises
    // "Nenhum tipo de pessoa informado."; so do the two lists below.
    static QList<TPessoa> getPessoas(const TTiposPessoas& pessoas);
    // The delivery app's list: active persons of the roles with a name, names starting with `nome`
    // when given, by code.
    static QList<TPessoaDelivery> getPessoas(const TTiposPessoas& pessoas, bool isApp, const QString& nome);
    // Persons waiting to be sent to the web service, active ones for situacao "A", inactive ones
    // otherwise, by name; a row flagged "E" (deleted) comes back as an empty person carrying only
    // its flag and import code.
    static QList<TPessoa> getPessoasParaSincronizacao(const TTiposPessoas& pessoas, const QString& situacao);
    // The largest person code plus one (1 on an empty table); informative only: the save takes
    // its code under the column's lock.
    static int GetUltimoCodigoPessoa();

    // Saves a new person with its natural or legal part, phones and main address (and, for a
    // customer, its Cliente row with type 1, the store's default credit limit and due days 0) in
    // one transaction, and sets its codigo to the new code. The phones are those of the list the
    // caller set (none when it set none). Any failure raises "Erro ao salvar pessoa. " and the
    // reason; nothing is kept and codigo does not change.
    static void SalvarPessoa(TPessoa& pessoa);
    static void SalvarPessoa(TCliente& cliente);
    // Changes a person in one transaction: the attributes that are filled, the natural or legal
    // part, the phones (rewritten from the person's list, loaded before the old rows go), the main
    // address and, for a customer, its Cliente row. The customer's type, public/private kind,
    // protection flag, credit limit and due days stay as stored. A person no longer stored (another
    // station deleted it) is refused before anything is written. Failures pass through.
    static void AlterarPessoa(TPessoa& pessoa);
    static void AlterarPessoa(TCliente& cliente);
    // Marks the person inactive and logs "Alteração de Cliente" with the server's date and time;
    // false on any failure.
    static bool inativarPessoaporCodigo(int cdPessoa, int cdOperador);

private:
    // INSERT INTO `tabela` (one of the person's tables, a fixed name) the columns with the code.
    static void insereLinha(const QSqlDatabase& db, const QString& tabela, int cdPessoa, const zv::db::Colunas& colunas);
};
