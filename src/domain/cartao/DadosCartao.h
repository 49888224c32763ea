#pragma once
#include "domain/pessoas/DadosPessoa.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// The card brands (Pessoa with Ser "T" plus its Cartao row), the card administrators (Pessoa with
// Ser "A" plus P_Juridica, admCartao, Endereco and phones) and their per-instalment rate tables,
// as the card stores (TDAOCartao, TDAOAdmCartao) read and write them. Rates are percentages.
namespace zv::dominio {

// Which per-instalment rate table: instalments financed by the store (tb_TaxaCartaoParcelado,
// falling back to Cartao.nrTaxa11) or by the administrator (tb_TaxaCartaoParceladoADM, nrTaxa12).
enum class TParcelamentoCartao { Loja = 1, Administradora = 2 };

// A brand as its registry writes it.
struct TDadosCartao {
    int cdPessoa = 0;
    QString nmPessoa;   // upper case, at most 35 characters on the screen
    bool ativo = true;  // Pessoa.dsAtivo
    QDate dtCadastro;   // written on insert only
    zv::Currency nrTaxa;   // 10 credit at sight
    zv::Currency nrTaxa11; // 11 instalments by the store
    zv::Currency nrTaxa12; // 12 instalments by the administrator
    zv::Currency nrTaxa13; // 13 pre-authorisation
    zv::Currency nrTaxa20; // 20 debit (the sale applies it to 20 to 25)
    zv::Currency nrTaxa21;
    zv::Currency nrTaxa22;
    zv::Currency nrTaxa23;
    zv::Currency nrTaxa24;
    zv::Currency nrTaxa25;
    zv::Currency nrTaxa40; // 40 consumer credit
    zv::Currency nrTaxa41; // 41 its query
    int nrPrazo = 0;       // days until the administrator pays credit sales
    int nrPrazoDebito = 0; // days until it pays debit sales
    QString dsVencimento;  // day of the month the company's own bill falls due (at most 2 digits)
    QString dsMaquina;     // card machine number (at most 10 characters)
    int cdRede = 0;        // network code in the card-terminal numbering; 0: not a terminal card
    QString dsStatus;      // "S"/"N"
    int idAdm = 0;         // the administrator's cdPessoa
};

// A brand or an administrator offered in a list: its code and name.
struct TItemCartao {
    int cdPessoa = 0;
    QString nmPessoa;
    bool operator==(const TItemCartao&) const = default;
};

// A brand in the card dialog's list of one administrator's brands.
struct TBandeiraCartao {
    int cdPessoa = 0;
    QString nmPessoa;        // upper case
    QString nmAdministradora;
};

// The rate and term a card payment takes from its brand.
struct TTaxaPrazoCartao {
    zv::Currency taxa; // percent
    int prazo = 0;     // days
};

// An administrator as its registry writes it.
struct TDadosAdmCartao {
    int cdPessoa = 0;
    TDadosPessoa pessoa;       // nmPessoa, dtCadastro, ativo, dsMemo, dsHomePage, dsEmail
    QString CGC;               // the CNPJ, its digits and letters stored
    QString nmRazao;           // company name
    int prioridade = 0;        // 0 to 9
    TEnderecoPessoa endereco;  // street, number, complement, district, CEP, state, city, municipality
    TTelefonePessoa telefone;  // written on insert only, when a number is typed
};

// An administrator's CNPJ and address, as the brand registry shows them.
struct TEnderecoAdmCartao {
    QString CGC;
    QString nmLogradouro;
    QString dsComplemento;
    QString dsBairro;
    QString dsCidade;
    QString dsCep;
    QString nrNumero;
    QString dsUf;
};

} // namespace zv::dominio
