#pragma once
#include "domain/pessoas/DAOPessoa.h"

// Rules of persons: forward to TDAOPessoa; the save also writes the event log. A customer goes
// through the TCliente overloads (see TDAOPessoa).
class TNEGPEssoa {
public:
    static TPessoa getPessoa(int codigo) { return TDAOPessoa::getPessoa(codigo); }
    static TPessoa getPessoaPorCPFCNPJ(const QString& Cpf_CNPJ, const TTiposPessoas& pessoas)
    {
        return TDAOPessoa::getPessoaPorCPFCNPJ(Cpf_CNPJ, pessoas);
    }
    static TPessoa getPessoaPorNome(const QString& nome) { return TDAOPessoa::getPessoaPorNome(nome); }
    static TPessoa getPessoaPorTelefone(const QString& telefone) { return TDAOPessoa::getPessoaPorTelefone(telefone); }
    static QList<TPessoa> getPessoas(const TTiposPessoas& pessoas) { return TDAOPessoa::getPessoas(pessoas); }
    static QList<TPessoaDelivery> getPessoas(const TTiposPessoas& pessoas, bool /*isApp*/, const QString& nome)
    {
        return TDAOPessoa::getPessoas(pessoas, true, nome);
    }
    static QList<TPessoa> getPessoasParaSincronizacao(const TTiposPessoas& pessoas, const QString& situacao)
    {
        return TDAOPessoa::getPessoasParaSincronizacao(pessoas, situacao);
    }
    // Saves the new person, then logs "Cadastro de cliente" with the new code for the logged-in
    // user; a failed save raises "Erro ao salvar pessoa. " and the reason and logs nothing.
    static void SalvarPessoa(TPessoa& pessoa, int cdUsuarioLogado);
    static void SalvarPessoa(TCliente& cliente, int cdUsuarioLogado);
    static void AlterarPessoa(TPessoa& pessoa) { TDAOPessoa::AlterarPessoa(pessoa); }
    static void AlterarPessoa(TCliente& cliente) { TDAOPessoa::AlterarPessoa(cliente); }
    static bool inativarPessoaporCodigo(int cdPessoa, int cdOperador)
    {
        return TDAOPessoa::inativarPessoaporCodigo(cdPessoa, cdOperador);
    }
};
