#pragma once
#include "makerlink/ftp/ArquivoFTP.h"
#include "platform/ftp/ClienteFtp.h"

// The maker's FTP server: the update lists and the NF-e XML packages. The server and its account
// are the store's settings (ipFTP, dsUsuarioFTP, the encrypted dsSenhaFTP); none is built in.
class TNegFtp {
public:
    // The update root on the maker's server.
    static QString raizAtualizacoes() { return QStringLiteral("Download/Arquivos/Atualizacoes"); }
    // The store's own folder: "Clientes/<code>" under the root, or "0" under it for code 0.
    static QString pastaLoja(int codigo);

    // The entries of the list for every store ("Geral") that are missing or older in the program
    // folder; any failure gives what was gathered (possibly nothing).
    static QList<TArquivoFTP> getListaArquivosParaDownload(const zv::rede::ServidorFtp& servidor, const QString& pastaPrograma);
    // The same for the store's own list, its folder (pastaLoja) made first when the server lacks it.
    static QList<TArquivoFTP> getListaArquivosEspecifico(const zv::rede::ServidorFtp& servidor, int codigo,
                                                         const QString& pastaPrograma);

    // Puts the package `caminhoArquivo` in folder "httpdocs/Arquivos/XML/<code>" as
    // "<CNPJ characters>-<mesAno>.rar", then deletes the other packages there (the folder keeps one),
    // and answers its link: "http://<server host>/Arquivos/XML/<code>/<name>". A failed upload
    // throws (zv::Erro) and deletes nothing; a package that cannot be deleted is left.
    static QString UploadXml(const zv::rede::ServidorFtp& servidor, int codigo, const QString& caminhoArquivo,
                             const QString& cnpj, const QString& mesAno);
};

// The store code on the maker's server (Configuracao cdCodFTP): empty or not a whole number is 0.
int codigoFtp(const QString& guardado);
