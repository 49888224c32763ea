#pragma once
#include "domain/pessoas/Fator.h"
#include "domain/pessoas/Funcionario.h"
#include "domain/pessoas/Pessoa.h"
#include "domain/pessoas/Regiao.h"
#include "domain/pessoas/TipoCliente.h"

#include <QDateTime>
#include <QString>
#include <optional>

// A customer (role "C", table Cliente). apelido, regiao and dsMotivo are the customer's own and
// hide the person's of the same names: code holding a TCliente reaches these, code holding a
// TPessoa the person's. The customer read fills isAtacado; the person save and change write atacado.
class TCliente : public TPessoa {
    ZV_PROPRIEDADE(bool, isAtacado)
    ZV_PROPRIEDADE(double, descontoPercentual)
    ZV_PROPRIEDADE(QString, apelido)
    ZV_PROPRIEDADE(QString, observacaoPrevenda)
    ZV_PROPRIEDADE(QDateTime, dtFidelizacao)
public:
    int tioPremioFidelizacao() const { return m_tipoPremioFidelizacao; }
    void settioPremioFidelizacao(int v) { m_tipoPremioFidelizacao = v; }

private:
    int m_tipoPremioFidelizacao = 0;
    ZV_PROPRIEDADE(std::optional<TFator>, fator)
    ZV_PROPRIEDADE(std::optional<TDOMTipoCliente>, tipoCliente)
    ZV_PROPRIEDADE(std::optional<TFuncionario>, vendedor)
    ZV_PROPRIEDADE(std::optional<TRegiao>, regiao)
    ZV_PROPRIEDADE(QString, dsMotivo)
    ZV_PROPRIEDADE(bool, restricao)
    ZV_PROPRIEDADE(bool, atacado)
    ZV_PROPRIEDADE(QString, localizacao)
    ZV_PROPRIEDADE(QString, dsPrevenda)
    ZV_PROPRIEDADE(double, vlDescPrazo)
    ZV_PROPRIEDADE(double, vlDescVista)
    ZV_PROPRIEDADE(bool, somenteAVista)
    ZV_PROPRIEDADE(bool, faturaUnica)
    ZV_PROPRIEDADE(int, cdMatriz)
    ZV_PROPRIEDADE(QString, nrCartao)
    ZV_PROPRIEDADE(bool, naoEmiteBoleto)
    ZV_PROPRIEDADE(QString, dsIsento)
    ZV_PROPRIEDADE(QString, dsInscricaoMunicipal)
    ZV_PROPRIEDADE(QString, _dsIndIEDest)
    ZV_PROPRIEDADE(int, cdTabelaPreco)
};
