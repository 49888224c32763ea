#pragma once
#include "domain/pessoas/DAOEndereco.h"

// Rules of addresses: forward to TDAOEndereco; the main address comes back cleaned for documents.
class TNEGEndereco {
public:
    // The main address with street, complement, district and city cleaned: "&", "<", ">" and
    // apostrophes become blanks, accented letters plain letters, double quotes "&quot;".
    static TEndereco GetEnderecoPrincipal(int cdPessoa);
    static std::optional<TEndereco> GetEnderecoEntrega(int cdPessoa) { return TDAOEndereco::GetEnderecoEntrega(cdPessoa); }
    static double GetTaxaEntrega(int cdBairro) { return TDAOEndereco::GetTaxaEntrega(cdBairro); }
    static int GetCdBairro(const QString& dsBairro) { return TDAOEndereco::GetCdBairro(dsBairro); }
    static int GetCdMunicipio(const QString& dsCidade) { return TDAOEndereco::GetCdMunicipio(dsCidade); }
    static void AlteraEnderecoPrincipal(const TEndereco& Endereco) { TDAOEndereco::AlteraEnderecoPrincipal(Endereco); }
    // See TDAOEndereco::SalvaEnderecoEntrega: the person's one delivery row is replaced or inserted.
    static void SalvaEnderecoEntrega(const TEndereco& Endereco, bool overWrite);
    // Checks the fields an address needs (street, number, state, municipality code, district: its
    // code when the store uses the delivery app, else its name); false with the message of the
    // first missing one, true with an empty message.
    static bool ValidaCamposEndereco(const TEndereco& Endereco, QString& mensagemErro);
};
